#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The map source header: 23 lines, the last line break included. The file is Windows-1252
// and says so in its header.
const std::string& getstart_mp();

// The same header for another map: its ID (eight digits), its name and its copyright line.
// A map cut into tiles has a source of its own per tile, each with this header.
std::string map_source_header(std::string_view id, std::string_view name,
                              std::string_view copyright);

// One POI record: five lines, each ending in CR LF. level is 2, 1 or 0. The label is UTF-8 and
// is written in Windows-1252.
void append_poi_record(std::string& out, std::string_view type, std::string_view label,
                       std::string_view lat, std::string_view lon, int level);

// A record set, laid out as the writes of one record each give it: the first record from the
// highest level, every further one with its own extra line break. Levels run down to 0.
void append_record_set(std::string& out, std::string_view type, std::string_view label,
                       std::string_view lat, std::string_view lon, int highest_level);

inline constexpr int import_set_level = 2;     // levels 2, 1, 0
inline constexpr int create_img_set_level = 1; // levels 1, 0

} // namespace corvane
