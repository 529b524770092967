/*
 * Checks the text that time_left makes from the elapsed seconds and the percentage done. A table
 * pairs such inputs with the expected minutes and seconds. Separate tests cover percentages of
 * zero or less, which give an empty text, and estimates that are too large or not finite, which
 * give dashes.
 */
#include "numtext/time_left.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;

// One row of the table: 100 seconds for 40 percent leave 100 * 60 / 40 = 150 seconds, shown as
// 2:30.
struct TimeLeftCase {
    double elapsed;
    double percent;
    const char* text;
};

class TimeLeftText : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimeLeftText, ShowsMinutesAndSeconds) {
    const TimeLeft left = time_left(GetParam().elapsed, GetParam().percent);
    EXPECT_EQ(left.text, GetParam().text);
}

// Elapsed times chosen so that the estimate is the wanted number of seconds.
INSTANTIATE_TEST_SUITE_P(
    Estimates, TimeLeftText,
    ::testing::Values(TimeLeftCase{0.0001, 5, "0:01"}, TimeLeftCase{100, 40, "2:30"},
                      TimeLeftCase{30, 50, "0:30"}, TimeLeftCase{400, 80, "1:40"},
                      TimeLeftCase{50, 100, "0:00"}, TimeLeftCase{725, 50, "12:05"},
                      TimeLeftCase{65, 50, "1:05"}, TimeLeftCase{600, 50, "10:00"},
                      TimeLeftCase{7200, 50, "120:00"}, TimeLeftCase{2.5, 50, "0:02"},
                      TimeLeftCase{3.5, 50, "0:04"}, TimeLeftCase{0.1, 80, "0:00"},
                      TimeLeftCase{0.1, 70, "0:01"}),
    [](const auto& info) {
        // The cast drops the fraction, so the row with 2.5 seconds hands 2s_0:02 to case_name.
        const auto& c = info.param;
        return corvane::test_support::case_name(
            info.index, std::to_string(static_cast<int>(c.elapsed)) + "s_" + c.text);
    });

TEST(TimeLeft, ZeroOrNegativePercentEmptiesTheText) {
    EXPECT_EQ(time_left(10, 0).text, "");
    EXPECT_EQ(time_left(10, -3).text, "");
}

TEST(TimeLeft, AnEstimateBeyondTheRangeShowsAsUnknown) {
    // 2.6 million stops: the first progress call already estimates beyond 9 hours.
    EXPECT_EQ(time_left(40000, 50).text, "--:--");
    EXPECT_EQ(time_left(1e6, 90).text, "--:--");
    // At 50 percent the time left equals the time elapsed: 32767.4 rounds to 32767, which is 546 *
    // 60 + 7.
    EXPECT_EQ(time_left(32767.4, 50).text, "546:07");
    EXPECT_EQ(time_left(std::numeric_limits<double>::infinity(), 5).text, "--:--");
    EXPECT_EQ(time_left(std::numeric_limits<double>::quiet_NaN(), 5).text, "--:--");
}
