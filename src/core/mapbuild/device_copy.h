#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace corvane {

enum class DeviceCopyOutcome {
    Copied,
    Exists, // the device holds a map of that name, and it was not to be replaced
    Failed,
    Stopped, // keep_going said no before the copy was in place: the device is as it was
};

// What a copy checks as it goes.
struct DeviceCopyChecks {
    // Asked between the pieces of the copy and before it is put in place; false stops it (an
    // interrupt). Empty: never stops.
    std::function<bool()> keep_going;
    // The file system (st_dev) the folder was on when the user chose it. A device unmounted
    // since leaves its mount point on another file system, the computer's own disk, which is
    // no place for the copy. Empty: not checked.
    std::optional<dev_t> device;
};

struct DeviceCopy {
    DeviceCopyOutcome outcome = DeviceCopyOutcome::Failed;
    std::string target;  // where the map is or would be on the device
    std::string message; // what the user is told: where it went, the question, or the failure
};

// The folder of a device's maps for a folder the user names: its Garmin folder when it has
// one (the device's mount point was named), else the folder itself.
std::string device_garmin_folder(const std::string& folder);

// The one name under which devices of older kinds read a map; such a device shows one map.
inline constexpr const char* single_map_name = "gmapsupp.img";

// Copies a built map into a device's Garmin folder under device_name, or under its own name
// when that is empty. The copy is written under a temporary name in that folder and renamed
// into place once complete, so a device pulled out half-way never holds half a map under the
// map's name. A map already there is replaced only when overwrite is set; otherwise nothing is
// written and the outcome is Exists, with the question to ask in message.
DeviceCopy copy_map_to_device(const std::string& map_path, const std::string& garmin_folder,
                              bool overwrite, const DeviceCopyChecks& checks = {},
                              const std::string& device_name = {});

// The file system a folder is on (its st_dev), as DeviceCopyChecks::device wants it; empty
// when the folder cannot be looked at.
std::optional<dev_t> folder_device(const std::string& folder);

} // namespace corvane
