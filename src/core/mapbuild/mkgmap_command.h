#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// Where Debian installs the map compiler.
inline constexpr const char* debian_mkgmap_jar = "/usr/share/mkgmap/mkgmap.jar";

struct MkgmapJob {
    std::string jar;    // path of mkgmap.jar
    std::string map_id; // eight digits
    std::int16_t drawprio = 31;
    std::string mp_path; // the map source
    // Labels in Windows-1252 with their letter case and accents, as devices of the last fifteen
    // years show them, instead of mkgmap's upper case without accents.
    bool mixed_case_labels = false;
    // The stop symbols (stop_symbols_path), compiled after the map source; mkgmap then also
    // writes gmapsupp.img, the map with its symbols. Empty: the map alone.
    std::string typ_path = {};
};

// Arguments for java that start mkgmap on the map source.
std::vector<std::string> mkgmap_arguments(const MkgmapJob& job);

// The one-line command of run1.bat; paths that the command interpreter would split or
// interpret are quoted.
std::string mkgmap_command_line(const MkgmapJob& job);

// A path as it can stand on a command line: unchanged when safe, in double quotes otherwise.
std::string quoted_for_command_line(const std::string& path);

} // namespace corvane
