// The region as an option of the StopPoint reader: a stop outside it is counted, never handed
// on, whether the reader would have kept it or left it out.
#include "model/region_filter.h"
#include "naptan/stop_point_reader.h"
#include "recording_sink.h"
#include "stop_point_documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvane;
using corvane::testing::ReadMode;
using corvane::testing::RecordingSink;

namespace {

// The area code is written after the place, so the reader can know the area of a stop only once
// its coordinates have gone by.
std::string area_stop(const std::string& atco, const std::string& area, const std::string& status,
                      const std::string& place) {
    return "<StopPoint Status=\"" + status + "\"><AtcoCode>" + atco +
           "</AtcoCode><Descriptor><CommonName>Stop</CommonName></Descriptor><Place><Location>" +
           place + "</Location></Place><AdministrativeAreaRef>" + area +
           "</AdministrativeAreaRef></StopPoint>\n";
}

// A stop carries either this pair or the grid reference below, never both, so the G1 stops are the
// ones that need a conversion.
const std::string lon_lat = "<Longitude>-1</Longitude><Latitude>52</Latitude>";
const std::string grid = "<Translation><GridType>UKOS</GridType><Easting>259000</Easting>"
                         "<Northing>665400</Northing></Translation>";

// Stops of area 064 and 110, each kind twice: kept, from a grid reference, inactive.
std::string document() {
    std::string text = "<?xml version=\"1.0\"?>\n<NaPTAN xmlns=\"http://www.naptan.org.uk/\">\n"
                       "<StopPoints>\n";
    // The area code also begins each AtcoCode, as in 064K1 and 110K1, so an expected code shows
    // which area it came from.
    for (const char* area : {"064", "110"}) {
        const std::string a = area;
        text += area_stop(a + "K1", a, "active", lon_lat);
        text += area_stop(a + "K2", a, "active", lon_lat);
        text += area_stop(a + "G1", a, "active", grid);
        text += area_stop(a + "I1", a, "inactive", lon_lat);
    }
    return text + "</StopPoints>\n</NaPTAN>\n";
}

class RegionOption : public ::testing::TestWithParam<ReadMode> {};

TEST_P(RegionOption, StopsOutsideAreCountedAndNeverHandedOn) {
    RegionFilter region;
    ASSERT_TRUE(region.set_area_codes("064"));
    StopPointReadOptions options;
    options.chunk_size = 100;
    // Set for both modes; only the number of threads comes from the parameter.
    options.piece_size = 64;
    options.threads = GetParam().threads;
    // The options hold a pointer, so the filter must outlive the read.
    options.region = &region;
    RecordingSink sink;
    const StopPointReadSummary summary = read_stop_points_in_memory(document(), options, sink);
    ASSERT_EQ(summary.outcome, StopPointReadOutcome::Completed) << summary.error;

    std::vector<std::string> kept;
    for (const StopPointRecord& stop : sink.stops)
        kept.push_back(stop.atco_code);
    EXPECT_EQ(kept, (std::vector<std::string>{"064K1", "064K2", "064G1"}));
    ASSERT_EQ(sink.left.size(), 1U);
    EXPECT_EQ(sink.left[0].first, "064I1");

    // The eight stops fall into three groups: 3 kept, 1 left out inside the region and 4 outside
    // it. Of those outside, only 110I1 would have been left out anyway, hence the 1 in
    // outside_region_left_out. Stop 110G1 has a grid reference but is not kept, so from_grid is 1
    // and not 2.
    EXPECT_EQ(summary.read, 8);
    EXPECT_EQ(summary.kept, 3);
    EXPECT_EQ(summary.from_grid, 1);
    EXPECT_EQ(summary.outside_region, 4);
    EXPECT_EQ(summary.outside_region_left_out, 1);
    EXPECT_EQ(summary.left_out_for(LeftOutReason::Inactive).count, 1);
    EXPECT_EQ(summary.left_out_for(LeftOutReason::Inactive).first_atco_codes,
              std::vector<std::string>{"064I1"});
    // The message speaks of the region's own stops after the total: its 3 and 1 do not add up to
    // 8, and the four outside are not mentioned.
    EXPECT_EQ(summary_message(summary),
              "8 stops read: 3 imported (1 with coordinates from their grid reference), 1 left "
              "out inactive (064I1).");
}

// A region that keeps everything, and none at all, leave the reading as it was.
TEST_P(RegionOption, AnEmptyRegionKeepsEveryStop) {
    const RegionFilter everything;
    // The cast gives both entries of the list one type, without which the loop's list could not be
    // deduced from an address and a null.
    for (const RegionFilter* region : {&everything, static_cast<const RegionFilter*>(nullptr)}) {
        StopPointReadOptions options;
        options.threads = GetParam().threads;
        options.region = region;
        RecordingSink sink;
        const StopPointReadSummary summary = read_stop_points_in_memory(document(), options, sink);
        // Both areas count now: three kept stops each make 6, and one inactive stop each makes 2.
        EXPECT_EQ(sink.stops.size(), 6U);
        EXPECT_EQ(sink.left.size(), 2U);
        EXPECT_EQ(summary.kept, 6);
        EXPECT_EQ(summary.from_grid, 2);
        EXPECT_EQ(summary.outside_region, 0);
    }
}

// The modes come from the shared support header, and their names become the test names.
INSTANTIATE_TEST_SUITE_P(Modes, RegionOption,
                         ::testing::Values(corvane::testing::in_one_go_mode,
                                           corvane::testing::in_pieces_mode),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
