#pragma once

#include <cstdint>
#include <string>

namespace corvane {

inline constexpr const char* no_stops_to_map_message = "There are no stops to put on a map.";

// What a build that made a map says, in the window's band and on the command line:
// "Map 11110001.img built: 19,500 stops in 2.4 s." (the map's file name, the stops on the
// map, the seconds the build took with one decimal).
std::string map_built_message(const std::string& map_path, std::int64_t stops, double seconds);

// True for a line of the compiler's output that tells of an error: SEVERE, Error, ERROR,
// an exception, FATAL and the like.
bool is_compiler_error_line(const std::string& line);

// The compiler's output as a failed build shows it: the lines that tell of an error first, in
// their order, then the rest in theirs, so the reason is the first thing read.
std::string errors_first(const std::string& output);

} // namespace corvane
