#include "import/import_run.h"
#include "mp/mp_text.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test_support::ScratchFolder;

namespace {

// Records what an import shows, in order.
class RecordingView : public ImportView {
  public:
    void report(const std::string& message) override { messages.push_back(message); }
    void clear_list() override { events.push_back("clear"); }
    void set_list_visible(bool visible) override {
        events.push_back(visible ? "list on" : "list off");
    }
    void set_progress_frame_visible(bool visible) override {
        events.push_back(visible ? "frame on" : "frame off");
    }
    void set_phase(const std::string& text) override { events.push_back(text); }
    void set_bar_visible(bool) override { events.push_back("bar"); }
    void start_timing() override { ++timings; }
    void progress(double percent) override { percents.push_back(percent); }
    void set_count(std::int32_t count) override { counts.push_back(count); }
    void set_busy(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
    void pump_events() override { ++pumps; }

    std::vector<std::string> messages, events;
    std::vector<double> percents;
    std::vector<std::int32_t> counts;
    int timings = 0, pumps = 0;
};

std::string fixture() {
    return std::string(CORVANE_TEST_DATA) + "/import_fixture.xml";
}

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
    home.write("temp.mp", "stale\r\n");
    home.write("bus2.gpx", "stale");
    StopTable table;
    RecordingView view;
    const ImportSummary summary = get_busdata({fixture(), home.path(), " 0200 "}, table, view);

    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_TRUE(summary.map_source_written);
    EXPECT_EQ(summary.stopcount, 5);
    EXPECT_EQ(summary.mapped, 4);
    EXPECT_EQ(table.stopcount, 5);
    EXPECT_EQ(table.stopname[1], "Main Road,Church");
    EXPECT_EQ(table.stopname[2], "Station Road");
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
    EXPECT_EQ(view.messages, expected_messages);
    const std::vector<std::string> expected_events = {
        "clear",    "frame on",        "Loading file...", "bar",  "busy",     "busy",
        "list off", "Parsing data...", "list on",         "idle", "frame off"};
    EXPECT_EQ(view.events, expected_events);
    EXPECT_EQ(view.counts, std::vector<std::int32_t>{5});
    EXPECT_EQ(view.percents, std::vector<double>{5});
    EXPECT_EQ(view.timings, 2);
    EXPECT_GE(view.pumps, 5); // once per stop at least
}

TEST(ImportRun, ProgressEveryHundredthStop) {
    ScratchFolder home;
    home.write("stops.xml", stops_file(250));
    StopTable table;
    RecordingView view;
    get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    EXPECT_EQ(view.percents, (std::vector<double>{5, 40, 80}));
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(table.stopcount, 250);
    EXPECT_EQ(table.stopname[250], "S,C250");
}

TEST(ImportRun, TypeRefusalsTouchNothing) {
    const std::pair<const char*, const char*> cases[] = {{"0", "Invalid type."},
                                                         {"0000", "Invalid type."},
                                                         {" zz", "Invalid type: zz"},
                                                         {"", "Invalid type:"}};
    for (const auto& [type, message] : cases) {
        ScratchFolder home;
        home.write("temp.mp", "kept");
        StopTable table;
        ASSERT_TRUE(table.resize(1).ok());
        table.stopcount = 1;
        table.stopname[1] = "old";
        RecordingView view;
        const ImportSummary summary = get_busdata({fixture(), home.path(), type}, table, view);
        EXPECT_EQ(summary.outcome, ImportOutcome::Refused);
        EXPECT_EQ(view.messages, std::vector<std::string>{message});
        EXPECT_TRUE(view.events.empty());
        EXPECT_EQ(home.read("temp.mp"), "kept");
        EXPECT_EQ(table.stopname[1], "old");
    }
}

TEST(ImportRun, AnEmptyOrMissingFileGivesMinusOneAndTheHeaderAlone) {
    ScratchFolder home;
    home.write("empty.xml", "");
    for (const std::string& source : {home.file("empty.xml"), home.file("gone.xml")}) {
        StopTable table;
        RecordingView view;
        const ImportSummary summary = get_busdata({source, home.path(), "0200"}, table, view);
        EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
        EXPECT_EQ(summary.stopcount, -1);
        EXPECT_EQ(view.counts, std::vector<std::int32_t>{-1});
        EXPECT_EQ(view.messages.size(), 1u); // the table cannot be sized
        EXPECT_EQ(home.read("temp.mp"), getstart_mp() + "\r\n");
    }
}

TEST(ImportRun, ASecondRunReplacesTheFirst) {
    ScratchFolder home;
    home.write("a.xml", stops_file(3));
    home.write("b.xml",
               "<Stop><CommonName>X</CommonName><Street>Y</Street><Lon>1</Lon><Lat>2</Lat>");
    StopTable table;
    RecordingView view;
    get_busdata({home.file("a.xml"), home.path(), "0200"}, table, view);
    get_busdata({home.file("b.xml"), home.path(), "0200"}, table, view);
    const std::string text = home.read("temp.mp");
    EXPECT_EQ(table.stopcount, 1);
    EXPECT_EQ(text.find("C1"), std::string::npos);
    EXPECT_EQ(text.find("[IMG ID]"), text.rfind("[IMG ID]"));
    EXPECT_NE(text.find("Label=Y,X"), std::string::npos);
}

TEST(ImportRun, AnUnwritableMapSourceIsReportedOnce) {
    ScratchFolder home;
    StopTable table;
    RecordingView view;
    const ImportSummary summary =
        get_busdata({fixture(), home.file("no-such-folder"), "0200"}, table, view);
    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_FALSE(summary.map_source_written);
    EXPECT_EQ(table.stopcount, 5); // the stops are still listed
    const auto writes =
        std::count_if(view.messages.begin(), view.messages.end(),
                      [](const auto& m) { return m.find("temp.mp") != std::string::npos; });
    EXPECT_EQ(writes, 1);
}

TEST(ImportRun, AHugeBadCoordinateIsQuotedShortInItsMessage) {
    ScratchFolder home;
    home.write("stops.xml", "<Stop><CommonName>C</CommonName><Street>S</Street><Lon>" +
                                std::string(100000, 'x') + "</Lon><Lat>1</Lat>");
    StopTable table;
    RecordingView view;
    get_busdata({home.file("stops.xml"), home.path(), "0200"}, table, view);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_LT(view.messages[0].size(), 200u);
    EXPECT_NE(view.messages[0].find("xxx..."), std::string::npos);
}
