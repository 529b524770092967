// The road settings on a NaPTAN 2.x StopPoint document, through the import run: the region
// (area and box) applied before a stop enters the table, the POI type of each stop kind in
// temp.mp and in Create IMG's map source, and the indicator in the label.
#include "import/import_run.h"
#include "mp/create_mp.h"
#include "mp/mp_text.h"

#include "recording_import_events.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace corvane;
using corvane::test_support::RecordingImportEvents;
using corvane::test_support::ScratchFolder;

namespace {

const std::string road_stops = std::string(CORVANE_TEST_DATA) + "/naptan2/road_stops.xml";

// Every kind a type of its own, other left to the type box.
const std::vector<std::string> all_kind_types = {"bus=2f17",   "rail=2f08", "tram=2f09",
                                                 "ferry=2f0a", "air=2f04",  "taxi=2f0b"};

struct KeptStop {
    std::string label;
    std::string stop_type;
    std::string poi_type; // as temp.mp writes it, without 0x
};

struct RoadCase {
    const char* name;
    const char* area;
    const char* box;
    std::vector<std::string> kind_types;
    bool indicator;
    std::vector<KeptStop> kept; // in file order
    const char* summary;        // the one message at the end
};

RoadSettings settings_of(const RoadCase& c) {
    RoadSettings road;
    EXPECT_TRUE(road.region.set_area_codes(c.area));
    EXPECT_TRUE(road.region.set_box(c.box));
    for (const std::string& option : c.kind_types)
        EXPECT_TRUE(take_kind_type_option(option, road.kind_types)) << option;
    road.indicator = c.indicator;
    return road;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The map source an import writes for the kept stops, with the coordinates the table holds.
std::string expected_map_source(const std::vector<KeptStop>& kept, const StopTable& table) {
    std::string text = getstart_mp() + "\r\n";
    for (std::size_t i = 0; i < kept.size(); ++i)
        append_record_set(text, kept[i].poi_type, kept[i].label, table.stoplat[i + 1],
                          table.stoplon[i + 1], import_set_level);
    return text;
}

class RoadSettingsOnStopPoints : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadSettingsOnStopPoints, KeepLabelAndTypeTheStopsAsAsked) {
    const RoadCase& c = GetParam();
    ScratchFolder home;
    StopTable table;
    StopDetails details;
    RecordingImportEvents view;
    const ImportRequest request{road_stops, home.path(), "0200", settings_of(c)};
    const ImportSummary summary = get_busdata(request, table, details, view);

    ASSERT_EQ(summary.outcome, ImportOutcome::Completed);
    const auto kept = static_cast<std::int32_t>(c.kept.size());
    EXPECT_EQ(summary.stopcount, kept);
    EXPECT_EQ(summary.mapped, kept);
    EXPECT_EQ(summary.left_out, 11 - kept);
    EXPECT_EQ(summary.failures, 0);
    EXPECT_EQ(view.finished_count, kept);
    // Stops outside the region are counted, not reported one by one.
    EXPECT_TRUE(view.left_out_lines.empty());
    EXPECT_EQ(view.problems, std::vector<std::string>{c.summary});

    ASSERT_EQ(table.stopcount, kept);
    ASSERT_TRUE(table.has_details());
    ASSERT_EQ(details.size(), c.kept.size() + 1);
    for (std::int32_t i = 1; i <= kept; ++i) {
        const KeptStop& stop = c.kept[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(table.stopname[static_cast<std::size_t>(i)], stop.label) << i;
        EXPECT_EQ(table.stop_type_code(i), stop.stop_type) << i;
    }
    EXPECT_EQ(file_text(home.path() + temp_mp_name), expected_map_source(c.kept, table));
}

// Without kind types set, a StopPoint export takes the suggested type of each kind.
const std::vector<KeptStop> all_plain = {
    {"Main Road,Church", "BCT", "2f17"},        {"Gordon Street,Central Station", "RLY", "2f08"},
    {"Buchanan Street,Subway", "TMU", "2f18"},  {"Quay,Ferry Terminal", "FER", "2f19"},
    {"Abbotsinch Road,Airport", "AIR", "2f04"}, {"George Square,Taxi Rank", "TXR", "2f1a"},
    {"Hope Street,Depot", "ZZZ", "2f1b"},       {"Queen Street,Cross", "BCS", "2f17"},
    {"High Street,Market", "BCT", "2f17"},      {"Station Approach,Temple Meads", "RLY", "2f08"},
    {"Wapping Road,Harbour", "FBT", "2f19"},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadSettingsOnStopPoints,
    ::testing::Values(
        RoadCase{"no_road_settings",
                 "",
                 "",
                 {},
                 false,
                 all_plain,
                 "11 stops read: 11 imported (1 with coordinates from their grid reference)."},
        // The AdministrativeAreaRef decides; without one the AtcoCode's first three
        // characters (064Z1). 0640X9 begins with 064 but belongs to 110.
        RoadCase{"area_by_reference_else_atco_code",
                 "064",
                 "",
                 {},
                 false,
                 {all_plain.begin(), all_plain.begin() + 8},
                 "11 stops read: 8 imported (1 with coordinates from their grid reference)."},
        // Blanks and case do not matter; the grid stop left out is not counted as imported
        // from its grid reference.
        RoadCase{"area_with_blanks",
                 " 110 ",
                 "",
                 {},
                 false,
                 {all_plain.begin() + 8, all_plain.end()},
                 "11 stops read: 3 imported."},
        // The box sees the coordinates converted from the stop's grid reference (55.8611,
        // -4.2544); the stops around it lie outside.
        RoadCase{"box_around_the_grid_stop",
                 "",
                 "55.8605,-4.2550,55.8615,-4.2540",
                 {},
                 false,
                 {all_plain[5]},
                 "11 stops read: 1 imported (1 with coordinates from their grid reference)."},
        // Both: the area, then the box, whose west and south edges two stops lie on.
        RoadCase{"area_and_box_with_stops_on_its_edges",
                 "110",
                 "51.449,-2.59,51.455,-2.58",
                 {},
                 false,
                 {all_plain[8], all_plain[9]},
                 "11 stops read: 2 imported."},
        RoadCase{"kind_types",
                 "",
                 "",
                 all_kind_types,
                 false,
                 {{"Main Road,Church", "BCT", "2f17"},
                  {"Gordon Street,Central Station", "RLY", "2f08"},
                  {"Buchanan Street,Subway", "TMU", "2f09"},
                  {"Quay,Ferry Terminal", "FER", "2f0a"},
                  {"Abbotsinch Road,Airport", "AIR", "2f04"},
                  {"George Square,Taxi Rank", "TXR", "2f0b"},
                  {"Hope Street,Depot", "ZZZ", "0200"},
                  {"Queen Street,Cross", "BCS", "2f17"},
                  {"High Street,Market", "BCT", "2f17"},
                  {"Station Approach,Temple Meads", "RLY", "2f08"},
                  {"Wapping Road,Harbour", "FBT", "2f0a"}},
                 "11 stops read: 11 imported (1 with coordinates from their grid reference)."},
        RoadCase{"indicator",
                 "",
                 "",
                 {},
                 true,
                 {{"Main Road,Church (opp)", "BCT", "2f17"},
                  {"Gordon Street,Central Station (Entrance)", "RLY", "2f08"},
                  {"Buchanan Street,Subway", "TMU", "2f18"},
                  {"Quay,Ferry Terminal (Pier 2)", "FER", "2f19"},
                  {"Abbotsinch Road,Airport (Arrivals)", "AIR", "2f04"},
                  {"George Square,Taxi Rank (adj)", "TXR", "2f1a"},
                  {"Hope Street,Depot (N-bound)", "ZZZ", "2f1b"},
                  {"Queen Street,Cross (Stop C)", "BCS", "2f17"},
                  {"High Street,Market (Stop B)", "BCT", "2f17"},
                  {"Station Approach,Temple Meads", "RLY", "2f08"},
                  {"Wapping Road,Harbour (Berth 1)", "FBT", "2f19"}},
                 "11 stops read: 11 imported (1 with coordinates from their grid reference)."},
        RoadCase{"area_kinds_and_indicator",
                 "110",
                 "",
                 all_kind_types,
                 true,
                 {{"High Street,Market (Stop B)", "BCT", "2f17"},
                  {"Station Approach,Temple Meads", "RLY", "2f08"},
                  {"Wapping Road,Harbour (Berth 1)", "FBT", "2f0a"}},
                 "11 stops read: 3 imported."}),
    [](const auto& info) { return std::string(info.param.name); });

// Create IMG writes its own map source from the table: the kinds apply there too.
TEST(StopPointRoad, CreateImgMapSourceTakesTheKindTypes) {
    ScratchFolder home;
    StopTable table;
    StopDetails details;
    RecordingImportEvents view;
    RoadCase c{"", "064", "", all_kind_types, true, {}, ""};
    const ImportRequest request{road_stops, home.path(), "0200", settings_of(c)};
    get_busdata(request, table, details, view);
    ASSERT_EQ(table.stopcount, 8);

    const std::string mp_path = home.path() + "/create.mp";
    const auto written = create_mp(mp_path, "0200", table, &request.road.kind_types);
    ASSERT_TRUE(written);
    ASSERT_EQ(written.value(), CreateMpOutcome::Written);
    const std::string text = file_text(mp_path);
    for (const char* record : {"Type=0x2f08\r\nLabel=Gordon Street,Central Station (Entrance)\r\n",
                               "Type=0x2f0b\r\nLabel=George Square,Taxi Rank (adj)\r\n",
                               "Type=0x0200\r\nLabel=Hope Street,Depot (N-bound)\r\n"})
        EXPECT_NE(text.find(record), std::string::npos) << record;
    EXPECT_EQ(text.find("Market"), std::string::npos);
}

// A stop the reader leaves out (inactive here) that lies outside the region is only one of
// the stops outside it: no line of its own, and not in the summary's reasons.
TEST(StopPointRoad, AStopLeftOutOutsideTheRegionIsCountedAsOutsideOnly) {
    ScratchFolder home;
    const auto stop = [](const char* status, const char* code, const char* area) {
        return std::string("<StopPoint Status=\"") + status + "\"><AtcoCode>" + code +
               "</AtcoCode><Descriptor><CommonName>Stop</CommonName></Descriptor><Place>"
               "<Location><Longitude>-4.25</Longitude><Latitude>55.86</Latitude></Location>"
               "</Place><AdministrativeAreaRef>" +
               area + "</AdministrativeAreaRef></StopPoint>\n";
    };
    home.write("stops.xml", "<NaPTAN xmlns=\"http://www.naptan.org.uk/\"><StopPoints>\n" +
                                stop("active", "A64", "064") + stop("inactive", "I64", "064") +
                                stop("active", "A11", "110") + stop("inactive", "I11", "110") +
                                "</StopPoints></NaPTAN>\n");
    RoadSettings road;
    ASSERT_TRUE(road.region.set_area_codes("064"));
    StopTable table;
    StopDetails details;
    RecordingImportEvents view;
    const ImportSummary summary =
        get_busdata({home.file("stops.xml"), home.path(), "0200", road}, table, details, view);
    EXPECT_EQ(summary.stopcount, 1);
    EXPECT_EQ(summary.left_out, 2);
    ASSERT_EQ(view.left_out_lines.size(), 1u);
    EXPECT_NE(view.left_out_lines[0].find("I64"), std::string::npos) << view.left_out_lines[0];
    ASSERT_FALSE(view.problems.empty());
    EXPECT_EQ(view.problems[0], "4 stops read: 1 imported, 1 left out inactive (I64).");
}

} // namespace
