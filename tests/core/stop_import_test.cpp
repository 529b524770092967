// The one import pipeline behind every reader, fed as a reader of any further format would
// feed it: the table filled, the map rule applied, the map source written, each format's
// problems told its way.
#include "import/stop_import.h"
#include "mp/mp_text.h"

#include "recording_import_events.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;
using corvane::test_support::RecordingImportEvents;
using corvane::test_support::ScratchFolder;

namespace {

StopRecord record(const std::string& name, const std::string& lat, const std::string& label) {
    StopRecord stop;
    stop.name = name;
    stop.lat = lat;
    stop.lon = "-2.5";
    stop.label = label;
    return stop;
}

struct ReportingCase {
    const char* name;
    StopReporting reporting;
    bool off_the_map_is_a_problem;
};

class Pipeline : public ::testing::TestWithParam<ReportingCase> {};

TEST_P(Pipeline, ListsEveryStopAndMapsThoseWithAPlace) {
    const ReportingCase& c = GetParam();
    ScratchFolder home;
    StopTable table;
    ASSERT_TRUE(table.resize(0).ok()); // entry 0, as a reader that does not count starts
    StopDetails details;
    details.reset();
    RecordingImportEvents events;
    MapSourceWriter mp(home.file("temp.mp"), table, "0x2f08", import_set_level);
    StopImport import(table, details, mp, events, c.reporting);
    StopRecord good = record("A1", "51.5", "Road,A");
    import.stop(good);
    StopRecord broken = record("A2", "north", "Road,B");
    broken.problems.push_back(Error{ErrorKind::NotFound, "Tag <Street> not found"});
    import.stop(broken);
    import.finish();
    ASSERT_TRUE(mp.close().ok());

    ASSERT_EQ(table.stopcount, 2);
    EXPECT_EQ(table.stopname[1], "Road,A");
    EXPECT_EQ(table.stoplat[2], "north");
    EXPECT_EQ(import.entries(), 2);
    EXPECT_EQ(import.mapped(), 1);
    EXPECT_EQ(import.off_the_map(), 1);
    const std::string off_the_map = "Stop A2: " + not_mappable_message(table, 2);
    std::vector<std::string> problems{"Stop A2: Tag <Street> not found"};
    if (c.off_the_map_is_a_problem)
        problems.push_back(off_the_map);
    else
        EXPECT_EQ(events.left_out_lines, std::vector<std::string>{off_the_map});
    EXPECT_EQ(events.problems, problems);
    EXPECT_EQ(import.failures(), static_cast<std::int32_t>(problems.size()));
    const std::string map = home.read("temp.mp");
    EXPECT_NE(map.find("Road,A"), std::string::npos);
    EXPECT_EQ(map.find("Road,B"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, Pipeline,
                         ::testing::Values(ReportingCase{"EachStop", StopReporting::EachStop, true},
                                           ReportingCase{"SummedUp", StopReporting::SummedUp,
                                                         false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A counted file sizes the table and its progress starts the bar afresh; one read as it
// goes keeps the bar from moving back below the loading share.
TEST(Pipeline, ACountedReadingSizesTheTableAndKeepsOnlyTheStopsThatCame) {
    ScratchFolder home;
    StopTable table;
    StopDetails details;
    RecordingImportEvents events;
    MapSourceWriter mp(home.file("temp.mp"), table, "0x2f08", import_set_level);
    StopImport counted(table, details, mp, events, StopReporting::EachStop);
    counted.counted(3);
    EXPECT_EQ(events.stopcounts, std::vector<std::int32_t>{3});
    EXPECT_EQ(table.capacity(), 3);
    counted.progress(1, 100);
    StopRecord stop = record("1", "51.5", "A");
    counted.stop(stop);
    counted.finish();
    EXPECT_EQ(table.stopcount, 1);
    EXPECT_EQ(table.capacity(), 1);
    EXPECT_EQ(events.percents, std::vector<double>{1});

    RecordingImportEvents streamed_events;
    StopImport streamed(table, details, mp, streamed_events, StopReporting::SummedUp);
    streamed.progress(1, 100);
    streamed.progress(50, 100);
    streamed.progress(1, 0);
    EXPECT_EQ(streamed_events.percents, std::vector<double>{50});
    EXPECT_TRUE(mp.close().ok());
}

} // namespace
