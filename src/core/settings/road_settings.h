#pragma once

#include "common/result.h"
#include "model/region_filter.h"
#include "mp/kind_types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The settings for maps on the road: a POI type per stop kind, the indicator in the label,
// and the region. They live in a file of their own beside naptan.dat, whose layout stays as
// it is; the file is written only once one of them is changed, so a program folder where they
// were never touched holds exactly what it held before.
// How Create IMG cuts a map into tiles: by the stop count (Auto), never (Off), or into a
// given number of tiles (Count, two or more).
struct TileChoice {
    enum class Mode { Auto, Off, Count };
    Mode mode = Mode::Auto;
    std::size_t count = 0; // for Count
    bool operator==(const TileChoice&) const = default;
};

// "auto", "off" or the count; nothing for any other text.
std::optional<TileChoice> read_tile_choice(std::string_view text);
std::string tile_choice_text(const TileChoice& choice);

struct RoadSettings {
    KindTypes kind_types;
    bool indicator = false;
    RegionFilter region;
    TileChoice tiles;
    bool search_index = false; // the map carries the device's search index
    bool operator==(const RoadSettings&) const = default;
};

inline constexpr const char* road_settings_file_name = "/corvane-road.dat";

// One "key=value" line each, CR LF at the end: indicator=0|1, area=CODES, box=S,W,N,E,
// tiles=off|N and index=1 (only when not the default), and one line per kind (bus=2f17).
std::string road_settings_text(const RoadSettings& settings);
// Reads what the text holds; a line with an unknown key or a value that is refused is
// skipped, so that value keeps its default.
RoadSettings read_road_settings_text(std::string_view text);

// A missing or unreadable file gives the defaults.
RoadSettings load_road_settings(const std::string& path);
// Replaces the file atomically.
Status save_road_settings(const std::string& path, const RoadSettings& settings);

} // namespace corvane
