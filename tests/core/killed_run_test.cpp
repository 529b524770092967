/*
 * Leaves a scratch folder as a killed build would, runs tidy_after_killed_run() on it and checks
 * which files remain. The parameterised test puts an old map at the .previous name and varies what
 * stands at the map's own name, from no file to a whole map. The plain test mixes leftover
 * temporary files with near misses that must survive.
 */
#include "mapbuild/killed_run.h"

#include "garmin_img.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>

using namespace corvane;
using corvane::test_support::garmin_img;
using corvane::test_support::ScratchFolder;

namespace {

struct LeftMapCase {
    const char* name;
    std::optional<std::string> map; // what a killed build left under the map's name
    bool old_map_back;
};

void PrintTo(const LeftMapCase& c, std::ostream* out) {
    *out << c.name;
}

const LeftMapCase left_map_cases[] = {
    {"Missing", std::nullopt, true},
    {"Empty", std::string(), true},
    {"HalfAHeader", garmin_img().substr(0, 0x20), true},
    {"WholeNewMap", garmin_img() + "new", false},
};

class KilledBuild : public ::testing::TestWithParam<LeftMapCase> {};

} // namespace

TEST_P(KilledBuild, LeavesTheOldMapUnlessAWholeNewOneIsThere) {
    const LeftMapCase& c = GetParam();
    ScratchFolder folder;
    folder.write("11110001.img.previous", "the old map");
    // std::nullopt leaves the map missing, while an empty string still writes a file of no bytes.
    // Missing and Empty are thus different folders.
    if (c.map)
        folder.write("11110001.img", *c.map);
    tidy_after_killed_run(folder.path());
    if (c.old_map_back) {
        EXPECT_EQ(folder.read("11110001.img"), "the old map");
        EXPECT_FALSE(folder.exists("11110001.img.previous"));
    } else {
        // A whole new map stays, and so does the old one beside it.
        EXPECT_EQ(folder.read("11110001.img"), *c.map);
        EXPECT_EQ(folder.read("11110001.img.previous"), "the old map");
    }
}

INSTANTIATE_TEST_SUITE_P(MapLeft, KilledBuild, ::testing::ValuesIn(left_map_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KilledRun, RemovesOnlyTheTemporaryFilesOfTheMapSourceTheBatchFileAndTheSymbols) {
    ScratchFolder folder;
    // The first three end in a dot and six characters. The near misses have four or seven, another
    // start or no suffix.
    for (const char* name :
         {"temp.mp.Ab3dE9", "run1.bat.x1Y2z3", "corvane-stops.txt.q7W8e9", "temp.mp", "run1.bat",
          "corvane-stops.txt", "temp.mp.kept", "temp.mp.Ab3dE9x", "mytemp.mp.Ab3dE9",
          "notes.img.previous", "1111000.img.previous", "stops.xml"})
        folder.write(name, "x");
    // Its suffix has six characters too, but a folder is kept.
    folder.folder("run1.bat.d1r3ct");
    tidy_after_killed_run(folder.path());
    EXPECT_FALSE(folder.exists("temp.mp.Ab3dE9"));
    EXPECT_FALSE(folder.exists("run1.bat.x1Y2z3"));
    EXPECT_FALSE(folder.exists("corvane-stops.txt.q7W8e9"));
    for (const char* kept : {"temp.mp", "run1.bat", "corvane-stops.txt", "temp.mp.kept",
                             "temp.mp.Ab3dE9x", "mytemp.mp.Ab3dE9", "notes.img.previous",
                             "1111000.img.previous", "stops.xml", "run1.bat.d1r3ct"})
        EXPECT_TRUE(folder.exists(kept)) << kept;
    EXPECT_FALSE(folder.exists("notes.img"));
    EXPECT_FALSE(folder.exists("1111000.img"));
}
