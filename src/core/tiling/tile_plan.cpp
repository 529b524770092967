/*
 * Divides the stops of a table that have a position into rectangular tiles holding nearly equal
 * numbers of stops. plan_tile_members collects the positions and their bounding box, then Cutter
 * splits that list in place, again and again, until each part is one tile. Every finished part
 * adds one entry to areas and one to members, which keeps the two lists in step.
 */
#include "tiling/tile_plan.h"

#include "text/coordinate_value.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace corvane {

bool stop_position(const StopTable& table, std::int32_t i, double& lon, double& lat) {
    // A negative index turns into a huge unsigned number, so the range test below rejects it too.
    const auto index = static_cast<std::size_t>(i);
    if (index >= table.stoplat.size() || index >= table.stoplon.size())
        return false;
    const auto latitude = coordinate_degrees(table.stoplat[index], CoordinateAxis::Latitude);
    const auto longitude = coordinate_degrees(table.stoplon[index], CoordinateAxis::Longitude);
    if (!latitude || !longitude)
        return false;
    // Written only once both values are read; on false the caller's variables are unchanged.
    lat = *latitude;
    lon = *longitude;
    return true;
}

namespace {

struct Located {
    double lon;
    double lat;
    std::int32_t index;
};

using Iterator = std::vector<Located>::iterator;

// Reorders the caller's stops while cutting and holds only a reference to the plan, which must
// outlive it.
class Cutter {
  public:
    explicit Cutter(TilePlan& plan) : plan_(plan) {}

    void cut(Iterator first, Iterator last, TileArea cell, std::size_t tiles) {
        const auto count = static_cast<std::size_t>(last - first);
        if (tiles <= 1 || count <= 1) {
            leaf(first, last, cell);
            return;
        }
        // With no more tiles than stops, each side gets at least as many stops as tiles, so
        // neither is empty and middle can be dereferenced. For 7 stops and 3 tiles, the left takes
        // 1 tile and 2 stops; the other 5 split into 2 and 3.
        tiles = std::min(tiles, count);
        const std::size_t left_tiles = tiles / 2;
        const std::size_t left_count = count * left_tiles / tiles;
        const double middle_lat = (cell.min_lat + cell.max_lat) / 2;
        // At latitude 60 the cosine is 0.5, so a cell 3 degrees wide and 2 high measures 1.5 by 2
        // and is cut by latitude.
        const double lon_scale = std::cos(middle_lat * std::numbers::pi / 180);
        const bool by_lon =
            (cell.max_lon - cell.min_lon) * lon_scale >= cell.max_lat - cell.min_lat;
        // A full sort is not needed: only which side of middle a stop falls on matters here.
        const Iterator middle = first + static_cast<std::ptrdiff_t>(left_count);
        // Ties fall by table index, so that the cut does not depend on the sort's order.
        std::nth_element(first, middle, last, [by_lon](const Located& a, const Located& b) {
            const double ka = by_lon ? a.lon : a.lat;
            const double kb = by_lon ? b.lon : b.lat;
            return ka < kb || (ka == kb && a.index < b.index);
        });
        // The edge runs through the first stop of the upper part, which therefore belongs to high;
        // stops with the same coordinate and a lower index may be in low.
        const double at = by_lon ? middle->lon : middle->lat;
        TileArea low = cell;
        TileArea high = cell;
        (by_lon ? low.max_lon : low.max_lat) = at;
        (by_lon ? high.min_lon : high.min_lat) = at;
        cut(first, middle, low, left_tiles);
        cut(middle, last, high, tiles - left_tiles);
    }

  private:
    void leaf(Iterator first, Iterator last, TileArea cell) {
        if (first == last)
            return;
        std::vector<std::int32_t> members;
        members.reserve(static_cast<std::size_t>(last - first));
        for (Iterator it = first; it != last; ++it)
            members.push_back(it->index);
        // The cuts have shuffled the stops, so table order is restored here.
        std::sort(members.begin(), members.end());
        cell.stop_count = members.size();
        plan_.areas.push_back(cell);
        plan_.members.push_back(std::move(members));
    }

    TilePlan& plan_;
};

} // namespace

TilePlan plan_tile_members(const StopTable& table, std::size_t tile_count) {
    std::vector<Located> stops;
    // Table indexes run from 1 to count inclusive. A negative count skips the loop, and the max
    // below keeps it from becoming a huge reservation.
    const std::int32_t count = std::min(table.stopcount, table.capacity());
    stops.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // Starts inside out, so that the first stop sets all four sides.
    TileArea bounds{180, 90, -180, -90, 0};
    for (std::int32_t i = 1; i <= count; ++i) {
        Located stop{0, 0, i};
        if (!stop_position(table, i, stop.lon, stop.lat))
            continue;
        bounds.min_lon = std::min(bounds.min_lon, stop.lon);
        bounds.max_lon = std::max(bounds.max_lon, stop.lon);
        bounds.min_lat = std::min(bounds.min_lat, stop.lat);
        bounds.max_lat = std::max(bounds.max_lat, stop.lat);
        stops.push_back(stop);
    }
    TilePlan plan;
    // Without a stop the bounds are still inside out and must not reach a tile.
    if (stops.empty())
        return plan;
    Cutter(plan).cut(stops.begin(), stops.end(), bounds, std::max<std::size_t>(tile_count, 1));
    return plan;
}

// Makes the whole plan and drops the member lists, so areas come in the same order as there.
std::vector<TileArea> plan_tiles(const StopTable& table, std::size_t tile_count) {
    return plan_tile_members(table, tile_count).areas;
}

} // namespace corvane
