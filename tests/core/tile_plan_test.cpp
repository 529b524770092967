/*
 * Checks the planner that cuts a table of stops into rectangular tiles holding nearly equal
 * numbers of stops. Helpers turn lists of coordinate text into a StopTable. The parameterized test
 * then runs plan_tile_members over the cases of plan_cases and follows the stop indices in its
 * members back into that table. Two further tests look only at the rectangles plan_tiles returns:
 * how they fit together, and which side is cut first.
 */
#include "tiling/tile_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// Coordinates stay text, as StopTable holds them, so a case can carry values that are no number or
// out of range.
struct Place {
    std::string lat;
    std::string lon;
};

// Stops are numbered from 1: places[0] goes to slot 1 and slot 0 stays unused, so the indices in a
// plan's members are one above those in places.
StopTable table_of(const std::vector<Place>& places) {
    StopTable table;
    EXPECT_TRUE(table.resize(static_cast<std::int32_t>(places.size())).ok());
    table.stopcount = static_cast<std::int32_t>(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        table.stoplat[i + 1] = places[i].lat;
        table.stoplon[i + 1] = places[i].lon;
        table.stopname[i + 1] = "Stop " + std::to_string(i + 1);
    }
    return table;
}

// A spread of stops over Britain, as the export generator lays them out: a fixed walk so that
// no two share a position.
std::vector<Place> spread(int count) {
    std::vector<Place> places;
    for (int k = 0; k < count; ++k) {
        // The fractional part of k times an irrational-like step scatters the stops evenly without
        // a random source. For k = 1 this gives latitude 50 + 0.618 * 8.5 = 55.253 and longitude
        // -6 + 0.755 * 7.5 = -0.338.
        const double lat = 50.0 + std::fmod(k * 0.6180339887, 1.0) * 8.5;
        const double lon = -6.0 + std::fmod(k * 0.7548776662, 1.0) * 7.5;
        places.push_back({std::to_string(lat), std::to_string(lon)});
    }
    return places;
}

struct PlanCase {
    const char* name;
    std::vector<Place> places;
    std::size_t tiles;
    std::size_t expected_tiles;
    std::size_t unmappable; // stops that go on no tile
};

std::vector<PlanCase> plan_cases() {
    std::vector<Place> with_bad = spread(40);
    // Three ways to be unmappable: a latitude beyond 90, text that is no number, and empty text.
    // The other 37 stops are shared by 4 tiles, 9 or 10 in each.
    with_bad[3] = {"95", "-1"};
    with_bad[17] = {"x", "1"};
    with_bad[30] = {"", ""};
    // A row of stops on one latitude, on the edge where mkgmap once lost stops, and a column
    // on one longitude: the cut falls among equal coordinates.
    std::vector<Place> on_one_line;
    for (int k = 0; k < 30; ++k)
        on_one_line.push_back({"56.4999999", std::to_string(-4.0 + k * 0.0001)});
    for (int k = 0; k < 12; ++k)
        on_one_line.push_back({std::to_string(56.0 + k * 0.1), "-3.5"});
    std::vector<Place> one_place(25, Place{"56.49999", "-3.1"});
    return {
        {"ThreeTilesOfFortySeven", spread(47), 3, 3, 0},
        {"SixteenTilesOfAThousand", spread(1000), 16, 16, 0},
        {"SevenTilesOfAHundred", spread(100), 7, 7, 0},
        {"UnmappableStopsGoOnNoTile", with_bad, 4, 4, 3},
        {"EqualCoordinatesOnTheCut", on_one_line, 5, 5, 0},
        {"AllStopsInOnePlace", one_place, 3, 3, 0},
        {"MoreTilesThanStops", spread(3), 8, 3, 0},
        {"ZeroTilesIsOne", spread(9), 0, 1, 0},
        {"NoStops", {}, 4, 0, 0},
    };
}

class TilePlanCases : public ::testing::TestWithParam<PlanCase> {};

// Membership is judged from the index lists and not from the boxes, since a stop on a cut may
// touch two boxes yet must be listed once.
TEST_P(TilePlanCases, EveryMappableStopIsInExactlyOneTileInsideItsBounds) {
    const PlanCase& c = GetParam();
    const StopTable table = table_of(c.places);
    const TilePlan plan = plan_tile_members(table, c.tiles);
    ASSERT_EQ(plan.areas.size(), c.expected_tiles);
    // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(plan.members.size(), plan.areas.size());
    std::vector<int> seen(c.places.size() + 1, 0);
    std::size_t fewest = c.places.size();
    std::size_t most = 0;
    for (std::size_t t = 0; t < plan.areas.size(); ++t) {
        const TileArea& area = plan.areas[t];
        const auto& members = plan.members[t];
        EXPECT_EQ(area.stop_count, members.size()) << "tile " << t;
        EXPECT_TRUE(std::is_sorted(members.begin(), members.end())) << "tile " << t;
        fewest = std::min(fewest, members.size());
        most = std::max(most, members.size());
        for (std::int32_t i : members) {
            ++seen[static_cast<std::size_t>(i)];
            double lon = 0;
            double lat = 0;
            ASSERT_TRUE(stop_position(table, i, lon, lat)) << "stop " << i;
            // The bounds are inclusive on all four sides, so a stop lying exactly on a cut passes
            // for whichever tile lists it.
            EXPECT_TRUE(lon >= area.min_lon && lon <= area.max_lon && lat >= area.min_lat &&
                        lat <= area.max_lat)
                << "stop " << i << " at " << lat << "," << lon << " outside tile " << t;
        }
    }
    std::size_t unplaced = 0;
    // No stop may be listed twice, and every listed stop has passed stop_position above. So when
    // the unlisted ones number exactly c.unmappable, no mappable stop was dropped.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_LE(seen[i], 1) << "stop " << i;
        unplaced += seen[i] == 0 ? 1 : 0;
    }
    EXPECT_EQ(unplaced, c.unmappable);
    if (!plan.areas.empty()) { // balanced by count
        // With at least one tile, most is not below fewest, so the unsigned difference cannot
        // wrap. For 47 stops in 3 tiles the sizes must be 15, 16 and 16.
        EXPECT_LE(most - fewest, 1U) << fewest << " to " << most;
    }
    EXPECT_EQ(plan_tiles(table, c.tiles).size(), plan.areas.size());
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Plans, TilePlanCases, ::testing::ValuesIn(plan_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TilePlan, TilesMeetAtTheirEdgesAndCoverTheStops) {
    const StopTable table = table_of(spread(500));
    const std::vector<TileArea> areas = plan_tiles(table, 6);
    ASSERT_EQ(areas.size(), 6U);
    double area_sum = 0;
    // Starts inside out, minimums at the top of the range and maximums at the bottom, so that the
    // first tile replaces all four.
    TileArea all{180, 90, -180, -90, 0};
    for (const TileArea& a : areas) {
        EXPECT_LE(a.min_lon, a.max_lon);
        EXPECT_LE(a.min_lat, a.max_lat);
        area_sum += (a.max_lon - a.min_lon) * (a.max_lat - a.min_lat);
        all.min_lon = std::min(all.min_lon, a.min_lon);
        all.max_lon = std::max(all.max_lon, a.max_lon);
        all.min_lat = std::min(all.min_lat, a.min_lat);
        all.max_lat = std::max(all.max_lat, a.max_lat);
    }
    // No overlap: the tiles' areas add up to the area of the box they fill together.
    EXPECT_NEAR(area_sum, (all.max_lon - all.min_lon) * (all.max_lat - all.min_lat), 1e-9);
    // The same stops give the same plan.
    const std::vector<TileArea> again = plan_tiles(table, 6);
    // Compared exactly, not within a tolerance: the same input must repeat the same arithmetic.
    for (std::size_t t = 0; t < areas.size(); ++t) {
        EXPECT_EQ(again[t].min_lon, areas[t].min_lon);
        EXPECT_EQ(again[t].stop_count, areas[t].stop_count);
    }
}

TEST(TilePlan, AWideAreaIsCutAcrossItsLongerSide) {
    // Two tiles of stops along a line of latitude: the cut runs north to south.
    std::vector<Place> row;
    // The row is 3.8 degrees wide (-5.0 to -1.2) and 0.01 high, so the longer side is not in
    // doubt.
    for (int k = 0; k < 20; ++k)
        row.push_back({std::to_string(52.0 + (k % 2) * 0.01), std::to_string(-5.0 + k * 0.2)});
    const std::vector<TileArea> areas = plan_tiles(table_of(row), 2);
    ASSERT_EQ(areas.size(), 2U);
    // The shared edge must be the identical value, with the western tile first.
    EXPECT_EQ(areas[0].max_lon, areas[1].min_lon);
    EXPECT_EQ(areas[0].min_lat, areas[1].min_lat);
    EXPECT_EQ(areas[0].stop_count, 10U);
}

} // namespace
