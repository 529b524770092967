#include "import/time_left.h"

#include <gtest/gtest.h>

using namespace corvane;

struct TimeLeftCase {
    double elapsed;
    double percent;
    const char* text;
};

class TimeLeftText : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimeLeftText, ShowsMinutesAndSeconds) {
    const TimeLeft left = time_left(GetParam().elapsed, GetParam().percent);
    EXPECT_EQ(left.text, GetParam().text);
    EXPECT_FALSE(left.failure);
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
                      TimeLeftCase{0.1, 70, "0:01"}));

TEST(TimeLeft, ZeroOrNegativePercentEmptiesTheText) {
    EXPECT_EQ(time_left(10, 0).text, "");
    EXPECT_EQ(time_left(10, -3).text, "");
}

TEST(TimeLeft, AnEstimateBeyondTheRangeIsReportedAndFloored) {
    const TimeLeft low = time_left(40000, 50);
    ASSERT_TRUE(low.failure);
    EXPECT_EQ(low.failure->kind, ErrorKind::Overflow);
    EXPECT_EQ(low.text, "0:01");
    const TimeLeft high = time_left(1e6, 90);
    ASSERT_TRUE(high.failure);
    EXPECT_EQ(high.text, "0:00");
}
