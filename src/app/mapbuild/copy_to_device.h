#pragma once

#include "seams/seams.h"

#include <QString>

class QWidget;

namespace corvane::app {

// File > "Copy to device": puts the map onto a mounted device's Garmin folder, the one the
// user picks when there are several, under its own name or as gmapsupp.img (asked: older
// devices read only that name), asks before a map of the same name there is replaced, and
// says where the map went or why it did not.
void copy_to_device(QWidget* parent, const QString& map_path, Seams& seams);

// Whether to copy the map as gmapsupp.img: Yes as that, No under its own name.
QString single_map_question(const QString& map_path);

inline constexpr const char* no_device_message =
    "No device is mounted with a Garmin folder. Connect the device and try again.";

} // namespace corvane::app
