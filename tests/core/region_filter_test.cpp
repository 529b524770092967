/*
 * Checks the filter that keeps stops by area code, by a box of coordinates, or by both, first
 * alone and then as part of an import. Codes and box are set from text, and a refused text leaves
 * the filter as it was. The import tests write a small export into a scratch folder, run
 * get_busdata with the filter in the road settings, and compare the summary, the table and
 * temp.mp, which must agree on the stops kept.
 */
#include "import/import_run.h"
#include "model/region_filter.h"

#include "recording_import_events.h"
#include "scratch_folder.h"

#include "decimal_comma_locale.h"
#include "under_ci.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test_support::RecordingImportEvents;
using corvane::test_support::ScratchFolder;

namespace {

// An empty text is accepted for either part and sets no limit, so a test can give codes alone or a
// box alone. The checks are EXPECT and not ASSERT because a fatal gtest check can stand only in a
// function that returns void.
RegionFilter region(const char* codes, const char* box) {
    RegionFilter filter;
    EXPECT_TRUE(filter.set_area_codes(codes)) << codes;
    EXPECT_TRUE(filter.set_box(box)) << box;
    return filter;
}

} // namespace

TEST(RegionFilter, AreaCodesAreTrimmedAndComparedWithoutCase) {
    const RegionFilter filter = region(" 010 , nw1,Abc\t", "");
    EXPECT_EQ(filter.area_codes(), (std::vector<std::string>{"010", "NW1", "ABC"}));
    EXPECT_EQ(filter.area_text(), "010,NW1,ABC");
    // A code must match as a whole: with 010 in the list, both 01 and 0100 are left out. The
    // AtcoCode counts only when the area reference is empty, so 020 with 010000123 is left out
    // although the AtcoCode would fit.
    const struct {
        const char* area_ref;
        const char* atco_code;
        bool kept;
    } cases[] = {
        {"010", "", true},
        {" 010 ", "", true},
        {"NW1", "", true},
        {"nw1", "", true},
        {"abc", "", true},
        {"011", "", false},
        {"01", "", false},
        {"0100", "", false},
        {"", "010000123", true}, // a block file: the AtcoCode's first three characters
        {"", "abc99", true},
        {"", "01", false},
        {"", "", false},             // neither: outside any
                                     // list of codes
        {"020", "010000123", false}, // the area reference comes first
    };
    // No box is set here, so the coordinates 51 and 0 have no say in the result.
    for (const auto& c : cases)
        EXPECT_EQ(filter.keeps({c.area_ref, c.atco_code, "51", "0"}), c.kept)
            << "[" << c.area_ref << "] [" << c.atco_code << "]";
}

TEST(RegionFilter, RefusesAListWithAnEmptyCode) {
    for (const char* text : {"010,,020", "010,", ",010", " , "}) {
        RegionFilter filter;
        // A good list goes in first, so that the check after the refusal can tell codes that
        // stayed from codes that were cleared.
        ASSERT_TRUE(filter.set_area_codes("090"));
        EXPECT_FALSE(filter.set_area_codes(text)) << text;
        EXPECT_EQ(filter.area_text(), "090") << text; // the last codes stay
    }
    RegionFilter filter = region("010", "");
    // A text of blanks clears the codes, whereas " , " above is refused as a list of empty codes.
    ASSERT_TRUE(filter.set_area_codes("  "));
    EXPECT_FALSE(filter.active());
}

TEST(RegionFilter, TheBoxKeepsItsEdgesAndNothingWithoutCoordinates) {
    // The order is south, west, north, east. The text given back loses its blanks but keeps its
    // digits, so 51.0 does not become 51.
    const RegionFilter filter = region("", " 51.0, -1.0 ,52.0,0.5");
    ASSERT_TRUE(filter.box());
    EXPECT_EQ(filter.box_text(), "51.0,-1.0,52.0,0.5");
    // A coordinate must be a finite number with nothing but blanks around it, so "51.5," fails on
    // its comma and 1e400 because it is too large for a double. NaN needs its own care, since it
    // is neither below the south edge nor above the north one.
    const struct {
        const char* lat;
        const char* lon;
        bool kept;
    } cases[] = {
        {"51.5", "0", true},        {"51.0", "-1.0", true}, // south-west corner
        {"52.0", "0.5", true},                              // north-east corner
        {"51", "0.5", true},        {"50.99999", "0", false},
        {"52.00001", "0", false},   {"51.5", "-1.00001", false},
        {"51.5", "0.50001", false}, {" 51.5 ", " -0.2 ", true}, // blanks as the files have them
        {"", "0", false},           {"51.5", "", false},
        {"abc", "0", false},        {"51.5,", "0", false},
        {"nan", "0", false},        {"inf", "0", false},
        {"1e400", "0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filter.keeps({"", "", c.lat, c.lon}), c.kept)
            << "[" << c.lat << "] [" << c.lon << "]";
}

TEST(RegionFilter, TheBoxIsTheSameInALocaleWithADecimalComma) {
    corvane::test_support::DecimalCommaLocale german;
    if (!german.active())
        CORVANE_SKIP_UNLESS_CI("localedef cannot build de_DE.UTF-8 (package locales)");
    // A reader that followed the locale would stop at the point and take 51.55 as 51, outside this
    // box.
    const RegionFilter filter = region("", "51.5,-1.5,51.6,-1.4");
    EXPECT_TRUE(filter.keeps({"", "", "51.55", "-1.45"}));
    EXPECT_FALSE(filter.keeps({"", "", "51.65", "-1.45"}));
}

TEST(RegionFilter, RefusesABoxThatIsNoBox) {
    // Besides a wrong count of numbers or a part that is none, the edges must be in order:
    // 52,0,51,1 has its south above its north, and 51,1,52,0 its west beyond its east.
    for (const char* text : {"51,0,52", "51,0,52,1,2", "51,x,52,1", "52,0,51,1", "51,1,52,0",
                             "51,,52,1", "51;0;52;1"}) {
        RegionFilter filter;
        EXPECT_FALSE(filter.set_box(text)) << text;
        EXPECT_FALSE(filter.box()) << text;
    }
    RegionFilter filter;
    EXPECT_TRUE(filter.set_box("51,0,51,0")); // a single point is a box
}

TEST(RegionFilter, CodesAndBoxTogetherKeepOnlyStopsInBoth) {
    const RegionFilter filter = region("010", "51,-1,52,1");
    // The first stop passes both limits, the second fails on its area alone and the third on its
    // latitude alone.
    EXPECT_TRUE(filter.keeps({"010", "", "51.5", "0"}));
    EXPECT_FALSE(filter.keeps({"020", "", "51.5", "0"}));
    EXPECT_FALSE(filter.keeps({"010", "", "53", "0"}));
    EXPECT_EQ(filter.description(), "area 010; box 51,-1,52,1");
    // A filter with nothing set keeps even a stop without code or coordinates, which either limit
    // would leave out.
    EXPECT_TRUE(RegionFilter{}.keeps({"", "", "", ""}));
    EXPECT_EQ(RegionFilter{}.description(), "");
}

TEST(RegionFilter, TheSummarySaysHowManyWereLeftOut) {
    EXPECT_EQ(outside_region_message(3), "3 stops outside the region were left out.");
    EXPECT_EQ(outside_region_message(1), "1 stop outside the region was left out.");
    EXPECT_EQ(outside_region_message(2), "2 stops outside the region were left out.");
}

namespace {

// Stops 1 to 6 with the AtcoCodes of areas 010, 020, 010, 030, 010 and none; latitudes 51.1
// to 51.6.
std::string regional_file() {
    const char* areas[] = {"010", "020", "010", "030", "010", ""};
    std::string text = "<NaPTAN>";
    for (int i = 1; i <= 6; ++i) {
        text += "<Stop>";
        // The sixth stop gets no AtcoCode element at all, so no area can be found for it.
        if (*areas[i - 1])
            text += "<AtcoCode>" + std::string(areas[i - 1]) + "00000" + std::to_string(i) +
                    "</AtcoCode>";
        text += "<CommonName>C" + std::to_string(i) + "</CommonName><Street>S</Street><Lon>-1." +
                std::to_string(i) + "</Lon><Lat>51." + std::to_string(i) + "</Lat></Stop>";
    }
    return text + "</NaPTAN>";
}

} // namespace

TEST(RegionFilter, TheImportKeepsOnlyTheRegionsStopsInTheTableAndTheMapSource) {
    ScratchFolder home;
    home.write("stops.xml", regional_file());
    RoadSettings road;
    ASSERT_TRUE(road.region.set_area_codes("010"));
    // Of the 010 stops 1, 3 and 5, the first lies at latitude 51.1, south of this box. Stop 6 lies
    // on its north edge at 51.6 and is left out for its missing area alone.
    ASSERT_TRUE(road.region.set_box("51.2,-2,51.6,0"));
    StopTable table;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({home.file("stops.xml"), home.path(), "0200", road}, table, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_EQ(summary.stopcount, 2); // stops 3 and 5
    EXPECT_EQ(summary.left_out, 4);
    EXPECT_EQ(summary.mapped, 2);
    EXPECT_EQ(table.stopcount, 2);
    // The table has room for the stops kept and not for all six in the file.
    EXPECT_EQ(table.capacity(), 2);
    // Rows count from 1 and close up over the stops left out, so the file's third stop is row 1.
    EXPECT_EQ(table.stopname[1], "S,C3");
    EXPECT_EQ(table.stopname[2], "S,C5");
    EXPECT_TRUE(view.problems.empty());
    const std::string mp = home.read("temp.mp");
    EXPECT_NE(mp.find("Label=S,C3\r\n"), std::string::npos);
    EXPECT_EQ(mp.find("Label=S,C1\r\n"), std::string::npos);
    EXPECT_EQ(mp.find("Label=S,C6\r\n"), std::string::npos);
}

TEST(RegionFilter, WithoutARegionTheImportIsAsBefore) {
    ScratchFolder home;
    home.write("stops.xml", regional_file());
    StopTable table;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    // The map source must be read now, because the second import writes temp.mp again in the same
    // folder.
    const std::string plain = home.read("temp.mp");
    EXPECT_EQ(summary.stopcount, 6);
    EXPECT_EQ(summary.left_out, 0);
    RoadSettings road;
    road.kind_types = KindTypes{};
    // This box covers all latitudes and longitudes, so an active filter that leaves nothing out
    // must give the same map source as no filter. The second run also reuses the filled table and
    // must end with 6 stops, not 12.
    ASSERT_TRUE(road.region.set_box("-90,-180,90,180"));
    const ImportSummary everywhere =
        get_busdata({home.file("stops.xml"), home.path(), "0200", road}, table, view);
    EXPECT_EQ(everywhere.stopcount, 6);
    EXPECT_EQ(home.read("temp.mp"), plain);
}

TEST(RegionFilter, ProblemsOfAStopNameItsPlaceInTheFile) {
    ScratchFolder home;
    // The first stop has neither name nor street, which would be reported if it were checked
    // before the filter. The second lacks only its name and becomes row 1 of the table, yet its
    // message says Stop 2.
    home.write("stops.xml", "<Stop><AtcoCode>020</AtcoCode><Lat>1</Lat></Stop>"
                            "<Stop><AtcoCode>010</AtcoCode><Lon>1</Lon><Lat>1</Lat><Street>S"
                            "</Street></Stop>");
    RoadSettings road;
    ASSERT_TRUE(road.region.set_area_codes("010"));
    StopTable table;
    RecordingImportEvents view;
    get_busdata({home.file("stops.xml"), home.path(), "0200", road}, table, view);
    // The stop left out says nothing; the one kept is named by its place in the file.
    EXPECT_EQ(view.problems, std::vector<std::string>{"Stop 2: Tag <CommonName> not found"});
    EXPECT_EQ(table.stopcount, 1);
}
