/*
 * Checks the search for the first and last StopPoint start tag in a piece of text, with or without
 * a namespace prefix. A match is given as the offset of its "<", and npos stands for no match.
 */
#include "naptan/stop_point_start.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

struct StartCase {
    const char* text;
    std::size_t first;
    std::size_t last;
};

class StopPointStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(StopPointStart, FindsOnlyStartTagsOfTheName) {
    const StartCase& c = GetParam();
    EXPECT_EQ(first_stop_point_start(c.text), c.first) << c.text;
    EXPECT_EQ(last_stop_point_start(c.text), c.last) << c.text;
}

constexpr std::size_t none = std::string::npos;

// In the last case the second tag starts at 11 + 4 + 12 = 27. A bare "<StopPoint" at the end of
// the text is no match, since the name could still go on, as in "<StopPoints>".
INSTANTIATE_TEST_SUITE_P(
    Texts, StopPointStart,
    ::testing::Values(StartCase{"<StopPoint>", 0, 0}, StartCase{"ab<StopPoint Status=\"x\">", 2, 2},
                      StartCase{"<StopPoint/>", 0, 0}, StartCase{"<StopPoint\n>", 0, 0},
                      StartCase{"<n:StopPoint>", 0, 0}, StartCase{"x<naptan:StopPoint >", 1, 1},
                      StartCase{"</StopPoint>", none, none},
                      StartCase{"</n:StopPoint>", none, none},
                      StartCase{"<StopPoints>", none, none},
                      StartCase{"<StopPointRef>", none, none},
                      StartCase{"<:StopPoint>", none, none}, StartCase{"a:StopPoint>", none, none},
                      StartCase{"<StopPoint", none, none}, StartCase{"StopPoint>", none, none},
                      StartCase{"<a b:StopPoint>", none, none},
                      StartCase{"<StopPoint><x/></StopPoint><StopPoint>", 0, 27}),
    [](const auto& info) { return corvane::test_support::case_name(info.index, info.param.text); });

// The tags start at 0, 11 and 22. From 23 on, the last tag has lost its "<" and no longer counts,
// though the offsets given stay those of the whole text.
TEST(StopPointStart, SearchesFromTheGivenOffset) {
    const std::string text = "<StopPoint><StopPoint><StopPoint>";
    EXPECT_EQ(first_stop_point_start(text, 1), 11u);
    EXPECT_EQ(last_stop_point_start(text, 1), 22u);
    EXPECT_EQ(last_stop_point_start(text, 23), none);
}

} // namespace
