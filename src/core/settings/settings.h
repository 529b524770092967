#pragma once

#include "common/result.h"
#include "common/version.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The values kept in naptan.dat from one run to the next.
struct Settings {
    float progver = 0;
    std::array<std::string, 5> recent; // newest first; an empty text is a free entry
    std::string editorpath;
    std::string spare;
    std::string mkgmappath;
    std::int16_t drawprio = 0;
    std::string priority_box = "31"; // the text the user sees and edits; drawprio follows it
    std::array<std::string, 3> scripts;
    // mkgmap keeps the labels' letter case and accents (--code-page=1252 --lower-case).
    bool mixed_case_labels = false;
};

inline constexpr const char* settings_file_name = "/naptan.dat";

// Reads the 19 items of the file in order, storing each as soon as it is read. The first
// failure ends the reading: the values read before it stay, the others keep what they had.
// Item 20, written after the classic 19 so that a reader of those alone still reads the file,
// turns mixed-case labels on when it is the number 1; a file that ends after item 19 (one
// written before the setting existed), or holds anything else there, has them off.
Status loaddata(const std::string& path, Settings& settings);
// The reading of loaddata over a file's content.
Status read_settings_text(std::string_view text, Settings& settings);

// Takes a priority box text into the settings; drawprio follows it when the box holds a
// 16-bit number, and keeps its last value otherwise.
void take_priority_box(Settings& settings, std::string box_text);

// The file content for the settings.
std::string settings_text(const Settings& settings);

// Whether the settings file can be read. One that is there but cannot be read (no permission,
// not a plain file) is never written over: that would lose what it holds.
enum class SettingsFileState { Absent, Readable, Unreadable };
struct SettingsFileCheck {
    SettingsFileState state = SettingsFileState::Absent;
    std::string message; // for Unreadable: what the user is told, once
};
SettingsFileCheck check_settings_file(const std::string& path);

// Replaces the file atomically: a failed write keeps the old file.
Status savedata(const std::string& path, const Settings& settings);

} // namespace corvane
