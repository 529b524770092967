/*
 * Drives get_busdata from a stops file to a filled StopTable and a temp.mp in the home folder,
 * with RecordingImportEvents noting each phase, count, percentage and problem in order. The
 * fixture run is compared with a golden map source; other runs use generated stops to test
 * progress, refusals, bad input and being told to stop. Table and recorder are passed in by the
 * caller, so a test can fill them beforehand or use them for a second run.
 */
#include "import/import_run.h"
#include "mp/mp_text.h"

#include "recording_import_events.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;
using corvane::test_support::RecordingImportEvents;
using corvane::test_support::ScratchFolder;

namespace {

std::string fixture() {
    return std::string(CORVANE_TEST_DATA) + "/import_fixture.xml";
}

// Builds n complete stops whose values can be told apart: stop i is named C followed by i and its
// longitude is "-1." followed by i, so stop 250 gets C250 and -1.250. The street is S throughout.
std::string stops_file(int n) {
    std::string text = "<NaPTAN>";
    for (int i = 1; i <= n; ++i)
        text += "<Stop><CommonName>C" + std::to_string(i) +
                "</CommonName><Street>S</Street>"
                "<Lon>-1." +
                std::to_string(i) + "</Lon><Lat>52.1</Lat></Stop>";
    return text + "</NaPTAN>";
}

} // namespace

TEST(ImportRun, FillsTheTableAndWritesTheGoldenMapSource) {
    ScratchFolder home;
    // Left over from an earlier run: temp.mp must be replaced as a whole and bus2.gpx must be gone
    // afterwards.
    home.write("temp.mp", "stale\r\n");
    home.write("bus2.gpx", "stale");
    StopTable table;
    RecordingImportEvents view;
    // The type has blanks around it and is accepted all the same.
    const ImportSummary summary = get_busdata({fixture(), home.path(), " 0200 "}, table, view);

    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_TRUE(summary.map_source_written);
    EXPECT_EQ(summary.stopcount, 5);
    // One fewer than the stops read: stop 4 has no longitude, so it stays in the table but off the
    // map.
    EXPECT_EQ(summary.mapped, 4);
    EXPECT_EQ(table.stopcount, 5);
    // Stops are numbered from 1. A name is the street, a comma and the common name; the comma goes
    // when the common name is missing and stays when the street is empty, as in stop 4.
    EXPECT_EQ(table.stopname[1], "Main Road,Church");
    EXPECT_EQ(table.stopname[2], "Station Road");
    // The table keeps the blanks of the source text.
    EXPECT_EQ(table.stoplon[2], " -4.2571 ");
    EXPECT_EQ(table.stopname[3], "High Street"); // no common name: not the previous one
    EXPECT_EQ(table.stopname[4], ",Park");
    EXPECT_EQ(table.stopname[5], "Data2 Lane,Data1 Gate");
    EXPECT_FALSE(home.exists("bus2.gpx"));
    EXPECT_EQ(home.read("temp.mp"),
              getstart_mp() + "\r\n" +
                  ScratchFolder::read_file(std::string(CORVANE_TEST_DATA) + "/import_fixture.mp"));

    const std::vector<std::string> expected_messages = {
        "Stop 3: Tag <CommonName> not found", "Stop 4: Tag <Lon> not found",
        "Stop 4: latitude \"55.2\" or longitude \"\" is not a number; the stop is left off the "
        "map"};
    EXPECT_EQ(view.problems, expected_messages);
    const std::vector<ImportPhase> expected_phases = {ImportPhase::Cleaning, ImportPhase::Loading,
                                                      ImportPhase::Reading, ImportPhase::Parsing,
                                                      ImportPhase::Finished};
    EXPECT_EQ(view.phases, expected_phases);
    EXPECT_EQ(view.stopcounts, std::vector<std::int32_t>{5});
    // Five stops never reach the hundredth, so the loading step gives the one percentage.
    EXPECT_EQ(view.percents, std::vector<double>{loading_percent});
    EXPECT_GE(view.pumps, 5); // once per stop at least
}

TEST(ImportRun, ProgressEveryHundredthStop) {
    ScratchFolder home;
    home.write("stops.xml", stops_file(250));
    StopTable table;
    RecordingImportEvents view;
    get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    // Stop 100 of 250 gives 40 and stop 200 gives 80. The last 50 stops add no report, so the run
    // does not end on 100 here.
    EXPECT_EQ(view.percents, (std::vector<double>{5, 40, 80}));
    EXPECT_TRUE(view.problems.empty());
    EXPECT_EQ(table.stopcount, 250);
    EXPECT_EQ(table.stopname[250], "S,C250");
}

TEST(ImportRun, TypeRefusalsTouchNothing) {
    // Types made of zeros get the message without the type. Otherwise the trimmed type is quoted,
    // and an empty one leaves no blank after the colon.
    const std::pair<const char*, const char*> cases[] = {{"0", "Invalid type."},
                                                         {"0000", "Invalid type."},
                                                         {" zz", "Invalid type: zz"},
                                                         {"", "Invalid type:"}};
    for (const auto& [type, message] : cases) {
        ScratchFolder home;
        home.write("temp.mp", "kept");
        StopTable table;
        // Sized for one stop so that index 1 can be written; the old entry then shows whether a
        // refused run touched the table.
        ASSERT_TRUE(table.resize(1).ok());
        table.stopcount = 1;
        table.stopname[1] = "old";
        RecordingImportEvents view;
        const ImportSummary summary = get_busdata({fixture(), home.path(), type}, table, view);
        EXPECT_EQ(summary.outcome, ImportOutcome::Refused);
        EXPECT_EQ(view.problems, std::vector<std::string>{message});
        // No phase at all, not even Cleaning: the type is judged before the run begins.
        EXPECT_TRUE(view.phases.empty());
        EXPECT_EQ(home.read("temp.mp"), "kept");
        EXPECT_EQ(table.stopname[1], "old");
    }
}

TEST(ImportRun, AnEmptyOrMissingFileGivesMinusOneAndTheHeaderAlone) {
    ScratchFolder home;
    home.write("empty.xml", "");
    // Both sources must look the same to the caller: completed, a count of -1 passed to the
    // summary and the view alike, and a map source without stops.
    for (const std::string& source : {home.file("empty.xml"), home.file("gone.xml")}) {
        StopTable table;
        RecordingImportEvents view;
        const ImportSummary summary = get_busdata({source, home.path(), "0200"}, table, view);
        EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
        EXPECT_EQ(summary.stopcount, -1);
        EXPECT_EQ(view.stopcounts, std::vector<std::int32_t>{-1});
        EXPECT_EQ(view.problems.size(), 1u); // the table cannot be sized
        EXPECT_EQ(home.read("temp.mp"), getstart_mp() + "\r\n");
    }
}

TEST(ImportRun, ASecondRunReplacesTheFirst) {
    ScratchFolder home;
    home.write("a.xml", stops_file(3));
    // Has no root element and no closing Stop tag, and its stop is read nevertheless.
    home.write("b.xml",
               "<Stop><CommonName>X</CommonName><Street>Y</Street><Lon>1</Lon><Lat>2</Lat>");
    StopTable table;
    RecordingImportEvents view;
    get_busdata({home.file("a.xml"), home.path(), "0200"}, table, view);
    get_busdata({home.file("b.xml"), home.path(), "0200"}, table, view);
    const std::string text = home.read("temp.mp");
    EXPECT_EQ(table.stopcount, 1);
    EXPECT_EQ(text.find("C1"), std::string::npos);
    // The first and the last match are at the same place, so the header occurs once and the second
    // run did not append to the first.
    EXPECT_EQ(text.find("[IMG ID]"), text.rfind("[IMG ID]"));
    EXPECT_NE(text.find("Label=Y,X"), std::string::npos);
}

TEST(ImportRun, AnUnwritableMapSourceIsReportedOnce) {
    ScratchFolder home;
    StopTable table;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({fixture(), home.file("no-such-folder"), "0200"}, table, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_FALSE(summary.map_source_written);
    EXPECT_EQ(table.stopcount, 5); // the stops are still listed
    // Counts the messages that name temp.mp, because the fixture adds problems of its own about
    // stops 3 and 4.
    const auto writes =
        std::count_if(view.problems.begin(), view.problems.end(),
                      [](const auto& m) { return m.find("temp.mp") != std::string::npos; });
    EXPECT_EQ(writes, 1);
}

TEST(ImportRun, AHugeBadCoordinateIsQuotedShortInItsMessage) {
    ScratchFolder home;
    home.write("stops.xml", "<Stop><CommonName>C</CommonName><Street>S</Street><Lon>" +
                                std::string(100000, 'x') + "</Lon><Lat>1</Lat>");
    StopTable table;
    RecordingImportEvents view;
    get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    ASSERT_EQ(view.problems.size(), 1u);
    // The bad value has 100,000 characters; the message must cut it and mark the cut with three
    // dots.
    EXPECT_LT(view.problems[0].size(), 200u);
    EXPECT_NE(view.problems[0].find("xxx..."), std::string::npos);
}

TEST(ImportRun, AMissingFileIsNotTimedAsBeingRead) {
    ScratchFolder home;
    StopTable table;
    RecordingImportEvents view;
    get_busdata({home.file("gone.xml"), home.path(), "0200"}, table, view);
    // The run still finishes, yet it never announces Reading, so no time is counted for a file
    // that was not there.
    EXPECT_EQ(std::count(view.phases.begin(), view.phases.end(), ImportPhase::Reading), 0);
    EXPECT_TRUE(view.finished());
}

// The program ending while the run lets events run: the run returns at once, unfinished.
TEST(ImportRun, ARunToldToStopIsAbandonedWhereItStands) {
    // pumps_allowed is how often the view lets the run go on; the next request is refused. The
    // other two fields say how far the run had got by then.
    struct Case {
        int pumps_allowed;
        bool map_source_begun;
        std::size_t stops_read;
    };
    // With 3 allowed, the fourth request is refused: by then temp.mp exists and two stops have
    // names. With 0 or 1 the run ends before either.
    for (const Case& c : {Case{0, false, 0}, Case{1, false, 0}, Case{3, true, 2}}) {
        ScratchFolder home;
        home.write("stops.xml", stops_file(250));
        StopTable table;
        RecordingImportEvents view;
        view.pumps_allowed = c.pumps_allowed;
        const ImportSummary summary =
            get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
        EXPECT_EQ(summary.outcome, ImportOutcome::Abandoned) << c.pumps_allowed;
        EXPECT_FALSE(view.finished()) << c.pumps_allowed;
        EXPECT_EQ(view.pumps, c.pumps_allowed + 1) << "no event runs after the refusal";
        EXPECT_EQ(home.exists("temp.mp"), c.map_source_begun) << c.pumps_allowed;
        // Counts names that are filled in, which shows the stops really read whatever size the
        // table has.
        const auto named = std::count_if(table.stopname.begin(), table.stopname.end(),
                                         [](const std::string& name) { return !name.empty(); });
        EXPECT_EQ(static_cast<std::size_t>(named), c.stops_read) << c.pumps_allowed;
    }
}
