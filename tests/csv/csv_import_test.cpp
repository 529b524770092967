// The import run on a NaPTAN CSV export: the same stops as a StopPoint document give the same
// stop table, details and map source, whatever the options; the summary and the rows left out.
#include "import/import_run.h"
#include "model/stop_kind.h"

#include "recording_import_events.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvane;
using corvane::test_support::RecordingImportEvents;
using corvane::test_support::ScratchFolder;

namespace {

// Ends in a slash because file names are appended to it directly.
const std::string data = std::string(CORVANE_TEST_DATA) + "/csv/";

// What one run leaves behind, gathered so that two runs can be compared field by field.
struct Imported {
    ImportSummary summary;
    StopTable table;
    StopDetails details;
    RecordingImportEvents events;
    std::string map_source;
};

// Runs one import in a folder of its own, so two runs cannot pick up each other's temp.mp. The map
// source is read into out before returning because home is local to this call.
void import(const std::string& file, const RoadSettings& road, bool all_stops, Imported& out) {
    ScratchFolder home;
    ImportRequest request{file, home.path(), "0200", road};
    request.all_stops = all_stops;
    out.summary = get_busdata(request, out.table, out.details, out.events);
    out.map_source = home.read("temp.mp");
}

// Copies the column into plain strings, which EXPECT_EQ can compare and print element by element.
std::vector<std::string> column(const TextColumn& texts) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        out.emplace_back(texts[i]);
    return out;
}

// One combination of import options; both formats are run with the same one.
struct OptionsCase {
    const char* name;
    bool all_stops;
    bool indicator;
    const char* area;
};

class CsvAsStopPoints : public ::testing::TestWithParam<OptionsCase> {};

// The XML run serves as the expected result: no values are written out here, so the two data files
// must describe the same stops in the same order.
TEST_P(CsvAsStopPoints, GiveTheSameTableDetailsAndMapSource) {
    const OptionsCase& c = GetParam();
    RoadSettings road;
    road.indicator = c.indicator;
    ASSERT_TRUE(road.region.set_area_codes(c.area));
    // Gives rail stops a type other than the request's 0200, so the map source comparison also
    // covers types chosen by stop kind.
    ASSERT_TRUE(road.kind_types.set(StopKind::Rail, "2f08"));
    Imported csv;
    Imported xml;
    import(data + "map_stops.csv", road, c.all_stops, csv);
    import(data + "map_stops.xml", road, c.all_stops, xml);

    EXPECT_EQ(csv.summary.outcome, ImportOutcome::Completed);
    EXPECT_TRUE(csv.summary.source_read);
    EXPECT_TRUE(csv.summary.stop_points);
    // Without this, two imports that found nothing would agree on everything below.
    EXPECT_GT(csv.table.stopcount, 0);
    EXPECT_EQ(csv.table.stopcount, xml.table.stopcount);
    EXPECT_EQ(csv.summary.left_out, xml.summary.left_out);
    EXPECT_EQ(csv.summary.mapped, xml.summary.mapped);
    EXPECT_EQ(csv.table.stoplat, xml.table.stoplat);
    EXPECT_EQ(csv.table.stoplon, xml.table.stoplon);
    EXPECT_EQ(csv.table.stopname, xml.table.stopname);
    EXPECT_EQ(csv.table.stoptype, xml.table.stoptype);
    EXPECT_EQ(csv.table.indicator, xml.table.indicator);
    EXPECT_EQ(column(csv.details.atco_code), column(xml.details.atco_code));
    EXPECT_EQ(column(csv.details.naptan_code), column(xml.details.naptan_code));
    EXPECT_EQ(column(csv.details.landmark), column(xml.details.landmark));
    EXPECT_EQ(column(csv.details.administrative_area), column(xml.details.administrative_area));
    EXPECT_EQ(column(csv.details.status), column(xml.details.status));
    EXPECT_EQ(csv.details.coordinates_from_grid, xml.details.coordinates_from_grid);
    // Compares the whole text, so a difference in record order or formatting fails as well as one
    // in the data.
    EXPECT_EQ(csv.map_source, xml.map_source);
    // The messages must match word for word, not just in number.
    EXPECT_EQ(csv.events.left_out_lines, xml.events.left_out_lines);
    EXPECT_EQ(csv.events.problems, xml.events.problems);
    EXPECT_EQ(csv.summary.failures, xml.summary.failures);
    EXPECT_EQ(csv.events.phases, xml.events.phases);
}

INSTANTIATE_TEST_SUITE_P(Options, CsvAsStopPoints,
                         ::testing::Values(OptionsCase{"Defaults", false, false, ""},
                                           OptionsCase{"AllStopsAndIndicator", true, true, ""},
                                           OptionsCase{"OneArea", false, false, "064"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row takes a different path: A1 is imported and mapped, A2 is too short, A3 is inactive
// while all_stops is false, and A4 is listed but has no usable longitude.
TEST(CsvImport, ListsTheStopsAndSumsUpTheRowsLeftOut) {
    ScratchFolder home;
    // The header puts Longitude before Latitude, and the rows follow it; the message about A4
    // still names latitude first.
    home.write("Stops.csv", "ATCOCode,CommonName,Street,Longitude,Latitude,Status\r\n"
                            "A1,Church,Main Road,-4.25,55.86,active\r\n"
                            "A2,Short\r\n"
                            "A3,Old,Main Road,-4.25,55.86,inactive\r\n"
                            "A4,Park,High Street,north,55.87,active\r\n");
    Imported got;
    import(home.file("Stops.csv"), RoadSettings{}, false, got);
    EXPECT_EQ(got.summary.outcome, ImportOutcome::Completed);
    // A1 and A4 are in the table, but only A1 is on the map. An unusable position therefore costs
    // a stop its place on the map, not its place in the list.
    EXPECT_EQ(got.summary.stopcount, 2);
    EXPECT_EQ(got.summary.mapped, 1);
    // Slot 0 stays empty because stops count from 1. The name is Street, a comma, then CommonName,
    // the reverse of their order in the file.
    EXPECT_EQ(got.table.stopname,
              (std::vector<std::string>{"", "Main Road,Church", "High Street,Park"}));
    EXPECT_EQ(got.events.left_out_lines,
              (std::vector<std::string>{
                  "Line 3 left out: it has 2 fields, the header 6",
                  "Stop A3 left out inactive: Status \"inactive\"",
                  "Stop A4: latitude \"55.87\" or longitude \"north\" is not a number within "
                  "-90..90 and -180..180; the stop is left off the map"}));
    // The summary is a single message. Its 3 stops read are A1, A3 and A4; the short row A2 is
    // counted apart as a row, not as a stop.
    EXPECT_EQ(got.events.problems,
              std::vector<std::string>{
                  "3 stops read: 2 imported, 1 left out inactive (A3). 1 row with a number of "
                  "fields other than the header's was left out (line 3). 1 stop listed but left "
                  "off the map: latitude or longitude is not a number."});
    EXPECT_EQ(got.summary.failures, 1);
}

// Unlike the short row in the test above, which is skipped while reading goes on, an unfinished
// row ends the import.
TEST(CsvImport, AFileCutInTheMiddleKeepsTheStopsBeforeTheCut) {
    ScratchFolder home;
    // The quote opened before Cut is never closed, so the file ends inside a quoted field and A2
    // is not a complete row.
    home.write("Stops.csv", "ATCOCode,CommonName,Street,Longitude,Latitude,Status\r\n"
                            "A1,Church,Main Road,-4.25,55.86,active\r\n"
                            "A2,\"Cut");
    Imported got;
    import(home.file("Stops.csv"), RoadSettings{}, false, got);
    EXPECT_EQ(got.summary.outcome, ImportOutcome::Completed);
    // A broken-off file shows here and in the problem text, while the outcome is still Completed;
    // a caller that looks at the outcome alone would not notice.
    EXPECT_FALSE(got.summary.source_read);
    EXPECT_EQ(got.summary.stopcount, 1);
    // Names the line where the unfinished row starts and says how many stops were kept, here only
    // A1.
    EXPECT_EQ(got.events.problems,
              std::vector<std::string>{"The file breaks off in the row that starts on line 3. "
                                       "The import ended there; the 1 stop read before was "
                                       "kept: 1 imported."});
}

} // namespace
