/*
 * Checks how updatmf puts the path just opened at the top of a list of five, changing the list in
 * place. Entries above the path's old place move down by one and those below it stay.
 */
#include "settings/recent_files.h"

#include <gtest/gtest.h>

using namespace corvane;

struct RecentCase {
    const char* name;
    RecentFiles before;
    std::string opened;
    RecentFiles after;
};

class Updatmf : public ::testing::TestWithParam<RecentCase> {};

TEST_P(Updatmf, KeepsTheNewestFirst) {
    RecentFiles recent = GetParam().before;
    updatmf(recent, GetParam().opened);
    EXPECT_EQ(recent, GetParam().after);
}

// A path not in the full list pushes out the last entry. Where /b stands second and fourth, the
// search stops at the upper one: /a moves down, and the lower /b stays. Paths differing in case
// are two entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, Updatmf,
    ::testing::Values(
        RecentCase{"FirstFileOfAnEmptyList", {"", "", "", "", ""}, "/a", {"/a", "", "", "", ""}},
        RecentCase{"TopEntryStays", {"/a", "/b", "/c", "", ""}, "/a", {"/a", "/b", "/c", "", ""}},
        RecentCase{
            "ThirdMovesUp", {"/a", "/b", "/c", "/d", "/e"}, "/c", {"/c", "/a", "/b", "/d", "/e"}},
        RecentCase{"FullListDropsTheOldest",
                   {"/a", "/b", "/c", "/d", "/e"},
                   "/f",
                   {"/f", "/a", "/b", "/c", "/d"}},
        RecentCase{
            "CaseCounts", {"/a.xml", "", "", "", ""}, "/A.xml", {"/A.xml", "/a.xml", "", "", ""}},
        RecentCase{"OnlyTheUpperCopyMoves",
                   {"/a", "/b", "/c", "/b", ""},
                   "/b",
                   {"/b", "/a", "/c", "/b", ""}},
        RecentCase{"LastMovesToTop",
                   {"/a", "/b", "/c", "/d", "/e"},
                   "/e",
                   {"/e", "/a", "/b", "/c", "/d"}}),
    [](const auto& info) { return std::string(info.param.name); });
