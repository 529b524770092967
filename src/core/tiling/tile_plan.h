#pragma once

#include "model/stop_table.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

// One tile of a map cut by area: a rectangle in degrees (WGS84) and the number of stops in it.
// The bounds are those of the cell the cut gave the tile: together the tiles of a plan cover
// the bounding box of the stops without overlapping, apart from their shared edges. A stop on
// an edge belongs to exactly one of the tiles that meet there (see TilePlan::members).
struct TileArea {
    double min_lon = 0;
    double min_lat = 0;
    double max_lon = 0;
    double max_lat = 0;
    std::size_t stop_count = 0;
};

// A plan with the stops of each tile: members[t] holds the table indexes of tile t's stops,
// ascending, so that each tile's map source lists its stops in the order of the export.
struct TilePlan {
    std::vector<TileArea> areas;
    std::vector<std::vector<std::int32_t>> members;
};

// The longitude and latitude of a mappable stop (see stop_is_mappable); false for the others.
bool stop_position(const StopTable& table, std::int32_t i, double& lon, double& lat);

// Cuts the mappable stops of the table into tile_count tiles by area, balanced by count: a
// k-d cut that halves (in proportion to the tiles on each side) the longer side of each cell,
// longitudes shortened by the cosine of the cell's middle latitude, at the stop that divides
// the count. Tiles differ in count by at most one per level of cutting. Fewer tiles come back
// when there are fewer mappable stops than tiles (none for a table without one); zero is
// taken as one. A pure function of the stop positions.
TilePlan plan_tile_members(const StopTable& table, std::size_t tile_count);

// The areas of plan_tile_members, for a caller that draws them.
std::vector<TileArea> plan_tiles(const StopTable& table, std::size_t tile_count);

} // namespace corvane
