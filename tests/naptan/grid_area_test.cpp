// A StopPoint whose grid reference gives a position outside its grid's area of use is left out
// with its own reason, in its line and in the summary, instead of being mapped at sea.
#include "naptan/stop_point_reader.h"

#include "recording_sink.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;
using corvane::testing::RecordingSink;

namespace {

const std::string grid_outside = std::string(CORVANE_NAPTAN2_DATA) + "/grid_outside.xml";

TEST(GridArea, StopsOutsideTheirGridAreLeftOutWithTheirReason) {
    RecordingSink sink;
    const StopPointReadSummary summary = read_stop_points(grid_outside, {}, sink);
    ASSERT_EQ(sink.stops.size(), 2u);
    EXPECT_EQ(sink.stops[0].atco_code, "IN1");
    EXPECT_EQ(sink.stops[1].atco_code, "IN2"); // east of the Irish border's longitude
    const std::vector<std::pair<std::string, LeftOutReason>> left = {
        {"OUT1", LeftOutReason::OutsideGridArea},
        {"OUT2", LeftOutReason::OutsideGridArea},
        {"OUT3", LeftOutReason::OutsideGridArea}};
    EXPECT_EQ(sink.left, left);
    EXPECT_EQ(sink.left_messages[0].rfind("Stop OUT1 left out with a grid reference outside its "
                                          "grid: easting -500000 and northing 180000 give ",
                                          0),
              0u)
        << sink.left_messages[0];
    EXPECT_NE(sink.left_messages[2].find("outside the area of use of TM75 / Irish Grid"),
              std::string::npos)
        << sink.left_messages[2];
    EXPECT_EQ(summary_message(summary),
              "5 stops read: 2 imported (2 with coordinates from their grid reference), 3 left "
              "out with a grid reference outside its grid (OUT1, OUT2, OUT3).");
}

} // namespace
