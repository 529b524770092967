/*
 * Checks that road settings survive being written as key=value lines and read back, both as text
 * and through a file. Reading is lenient: a bad value, an unknown key or a missing file gives
 * defaults instead of an error, and the good lines around it still count. Several tests compare
 * whole RoadSettings objects, so a field lost on the way shows up there.
 */
#include "settings/road_settings.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test_support::ScratchFolder;

TEST(RoadSettings, TheDefaultsChangeNothingAndReadBackAsWritten) {
    const RoadSettings defaults;
    EXPECT_FALSE(defaults.indicator);
    EXPECT_FALSE(defaults.region.active());
    EXPECT_TRUE(defaults.kind_types.empty());
    // Keys with an empty value are written all the same, but tiles and index have no line while
    // they are at their defaults.
    EXPECT_EQ(road_settings_text(defaults), "indicator=0\r\narea=\r\nbox=\r\nbus=\r\nrail=\r\n"
                                            "tram=\r\nferry=\r\nair=\r\ntaxi=\r\nother=\r\n");
    EXPECT_EQ(read_road_settings_text(road_settings_text(defaults)), defaults);
}

TEST(RoadSettings, SavedSettingsComeBack) {
    ScratchFolder home;
    RoadSettings settings;
    settings.indicator = true;
    settings.kind_types = suggested_kind_types();
    ASSERT_TRUE(settings.region.set_area_codes("010, nw1"));
    ASSERT_TRUE(settings.region.set_box("51,-1,52,0.5"));
    // Joined without a separator, so one of the two parts has to bring the slash.
    const std::string path = home.path() + road_settings_file_name;
    ASSERT_TRUE(save_road_settings(path, settings));
    EXPECT_EQ(load_road_settings(path), settings);
    // The area codes are stored tidied: "010, nw1" loses its space and is put in capitals.
    EXPECT_NE(home.read("corvane-road.dat").find("area=010,NW1\r\n"), std::string::npos);
}

TEST(RoadSettings, ABrokenLineKeepsItsDefaultAndTheOthersCount) {
    // The faults are a box of two numbers, a type that is not hexadecimal, a line without "=", an
    // unknown key and an area list with no code in it. Lines ending in a bare newline are read as
    // well, and the last needs no ending.
    const RoadSettings read = read_road_settings_text(
        "indicator=1\nbox=1,2\nbus=zz\nrail=2f08\nnonsense\nfuture=3\narea=,\ntram=2f17");
    EXPECT_TRUE(read.indicator);
    // Covers both the broken box and the empty area list, since either one taken as valid would
    // make the region active.
    EXPECT_FALSE(read.region.active());
    EXPECT_EQ(read.kind_types.type_of(StopKind::Bus), "");
    EXPECT_EQ(read.kind_types.type_of(StopKind::Rail), "2f08");
    EXPECT_EQ(read.kind_types.type_of(StopKind::Tram), "2f17");
}

TEST(RoadSettings, AMissingFileGivesTheDefaults) {
    ScratchFolder home;
    EXPECT_EQ(load_road_settings(home.file("corvane-road.dat")), RoadSettings{});
}

TEST(RoadSettings, TheTilesAndTheIndexComeBackAndABadValueKeepsTheDefault) {
    struct Case {
        const char* text;
        TileChoice tiles;
        bool index;
    };
    const TileChoice automatic;
    // A count of 12 is taken, while 1, -3 and a word that is not known all give the automatic
    // choice. For the index, "yes" does not count as 1.
    for (const Case& c : {Case{"tiles=off\r\nindex=1\r\n", {TileChoice::Mode::Off, 0}, true},
                          Case{"tiles=12\r\n", {TileChoice::Mode::Count, 12}, false},
                          Case{"tiles=auto\r\nindex=0\r\n", automatic, false},
                          Case{"tiles=1\r\n", automatic, false},
                          Case{"tiles=-3\r\n", automatic, false},
                          Case{"tiles=many\r\nindex=yes\r\n", automatic, false}}) {
        const RoadSettings read = read_road_settings_text(c.text);
        EXPECT_EQ(read.tiles, c.tiles) << c.text;
        EXPECT_EQ(read.search_index, c.index) << c.text;
        // Writing what was read and reading it again must change nothing, also for rows that fell
        // back to a default.
        EXPECT_EQ(read_road_settings_text(road_settings_text(read)), read) << c.text;
    }
    ScratchFolder home;
    RoadSettings settings;
    settings.tiles = {TileChoice::Mode::Count, 7};
    settings.search_index = true;
    const std::string path = home.path() + road_settings_file_name;
    ASSERT_TRUE(save_road_settings(path, settings));
    EXPECT_EQ(load_road_settings(path), settings);
    EXPECT_NE(home.read("corvane-road.dat").find("tiles=7\r\nindex=1\r\n"), std::string::npos);
}
