#pragma once

#include <string>

namespace corvane {

enum class DeviceCopyOutcome {
    Copied,
    Exists, // the device holds a map of that name, and it was not to be replaced
    Failed,
};

struct DeviceCopy {
    DeviceCopyOutcome outcome = DeviceCopyOutcome::Failed;
    std::string target;  // where the map is or would be on the device
    std::string message; // what the user is told: where it went, the question, or the failure
};

// The folder of a device's maps for a folder the user names: its Garmin folder when it has
// one (the device's mount point was named), else the folder itself.
std::string device_garmin_folder(const std::string& folder);

// Copies a built map into a device's Garmin folder under its own name. The copy is written
// under a temporary name in that folder and renamed into place once complete, so a device
// pulled out half-way never holds half a map under the map's name. A map already there is
// replaced only when overwrite is set; otherwise nothing is written and the outcome is
// Exists, with the question to ask in message.
DeviceCopy copy_map_to_device(const std::string& map_path, const std::string& garmin_folder,
                              bool overwrite);

} // namespace corvane
