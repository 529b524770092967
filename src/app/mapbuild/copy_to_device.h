#pragma once

#include "seams/seams.h"

#include <QString>

class QWidget;

namespace corvane::app {

// File > "Copy to device": puts the map onto a mounted device's Garmin folder, the one the
// user picks when there are several, asks before a map of the same name there is replaced,
// and says where the map went or why it did not.
void copy_to_device(QWidget* parent, const QString& map_path, Seams& seams);

inline constexpr const char* no_device_message =
    "No device is mounted with a Garmin folder. Connect the device and try again.";

} // namespace corvane::app
