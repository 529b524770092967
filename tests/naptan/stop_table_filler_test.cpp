#include "naptan/stop_table_filler.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

const std::string data = CORVANE_NAPTAN2_DATA;

TEST(StopTableFiller, FillsTheTableFromOneOnWithTheLabelRule) {
    StopTable table;
    table.resize(5);
    table.stoplat[3] = "left from before";
    StopDetails details;
    const auto summary = read_stop_points_into(data + "/default_namespace.xml", {}, table, details);
    ASSERT_EQ(summary.outcome, StopPointReadOutcome::Completed);
    ASSERT_EQ(table.stopcount, 3);
    ASSERT_EQ(table.capacity(), 3);
    EXPECT_EQ(table.stoplat[0], "");
    EXPECT_EQ(table.stopname[0], "");
    EXPECT_EQ(table.stopname[1], "Redcliffe Way,Temple Meads Station");
    EXPECT_EQ(table.stopname[2], "Station Road \"Upper\",Caf\u00e9 & Bar <East>");
    // No common name of its own: the previous stop's must not be taken for it.
    EXPECT_EQ(table.stopname[3], "Station Road");
    // Blanks around a coordinate go, as in block files; the number stays as written.
    EXPECT_EQ(table.stoplon[2], "-2.5");
    EXPECT_EQ(table.stoplat[3], "51.5");

    ASSERT_EQ(details.size(), 4u);
    EXPECT_EQ(details.atco_code[1], "0100BRP90310");
    EXPECT_EQ(details.naptan_code[1], "bstgwpa");
    ASSERT_TRUE(table.has_details());
    EXPECT_EQ(table.stop_type_code(2), "BCS");
    EXPECT_EQ(table.indicator_of(2), "opp");
    // Without the setting the indicator stays out of the label.
    EXPECT_EQ(table.stopname[2].find("opp"), std::string::npos);
    EXPECT_EQ(details.landmark[1], "Station");
    EXPECT_EQ(details.administrative_area[1], "009");
    EXPECT_EQ(details.status[3], "");
    EXPECT_FALSE(details.coordinates_from_grid[1]);
}

TEST(StopTableFiller, GridStopsAndLabelsOfTheirOwn) {
    StopTable table;
    StopDetails details;
    read_stop_points_into(data + "/grid_only.xml", {}, table, details);
    ASSERT_EQ(table.stopcount, 5);
    EXPECT_EQ(table.stopname[1], "Caister Road,Water Tower");
    EXPECT_EQ(table.stopname[3], "Leith Walk");
    EXPECT_EQ(table.stoplon[1], "1.716052");
    EXPECT_EQ(table.stoplat[1], "52.657979");
    EXPECT_TRUE(details.coordinates_from_grid[5]);
}

TEST(StopTableFiller, ATruncatedFileLeavesTheStopsReadBefore) {
    StopTable table;
    StopDetails details;
    const auto summary = read_stop_points_into(data + "/truncated.xml", {}, table, details);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::NotWellFormed);
    EXPECT_EQ(table.stopcount, 1);
    EXPECT_EQ(table.stopname[1], "Redcliffe Way,Temple Meads Station");
}

struct CleanedLabelCase {
    const char* street;
    const char* common_name;
    const char* label;
};

class LabelCleaning : public ::testing::TestWithParam<CleanedLabelCase> {};

// Control characters come through the parser as characters (a line break inside an element, a
// character reference, an undefined Windows-1252 byte); in a label they would end its line.
TEST_P(LabelCleaning, ControlRunsBecomeOneBlankBeforeTheLabelRule) {
    StopTable table;
    StopDetails details;
    StopTableFiller filler(table, details);
    StopPointRecord stop;
    stop.street = GetParam().street;
    stop.common_name = GetParam().common_name;
    stop.longitude = "-1";
    stop.latitude = "52";
    filler.stop(stop);
    ASSERT_EQ(table.stopcount, 1);
    EXPECT_EQ(table.stopname[1], GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LabelCleaning,
    ::testing::Values(CleanedLabelCase{"Main\n\tRoad", "Church", "Main Road,Church"},
                      CleanedLabelCase{"Main\n  Road", "Church", "Main   Road,Church"},
                      CleanedLabelCase{"Main Road", "Ch\r\n\turch", "Main Road,Ch urch"},
                      CleanedLabelCase{"M\u0081ain Road", "Cr\u00e8me", "M ain Road,Cr\u00e8me"},
                      // Cleaned first, so the common name is found in the cleaned street.
                      CleanedLabelCase{"Station\x7fRoad", "Station Road", "Station Road"},
                      CleanedLabelCase{"\x01", "", " "}),
    [](const auto& info) {
        return corvane::test_support::case_name(info.index, info.param.label);
    });

TEST(StopTableFiller, AnUndefinedWindows1252ByteInAStreetBecomesABlank) {
    StopTable table;
    StopDetails details;
    read_stop_points_into(data + "/windows_1252.xml", {}, table, details);
    ASSERT_EQ(table.stopcount, 2);
    EXPECT_EQ(table.stopname[2], "M ain Road,Cr\u00e8me");
}

} // namespace

namespace {

// Keeps a copy of each record: its detail views point into the reader's stop only during
// the call.
struct CopiedRecord {
    std::string name, label, lat, stop_type, indicator, atco_code, area;
    bool has_details;
};

class CopyingSink : public StopSink {
  public:
    std::vector<CopiedRecord> records;
    void stop(StopRecord& stop) override {
        records.push_back({stop.name, stop.label, stop.lat, std::string(stop.stop_type),
                           std::string(stop.indicator), std::string(stop.atco_code),
                           std::string(stop.administrative_area), stop.has_details});
    }
};

// The StopPoint reader through the interface of every reader: one record per stop, named by
// its AtcoCode, labelled as the options say, its details with it.
TEST(StopPointRecords, EachStopIsARecordWithItsDetailsAndTheLabelAsAsked) {
    for (const bool indicator : {false, true}) {
        StopPointReadOptions options;
        options.indicator_in_label = indicator;
        CopyingSink sink;
        const auto summary = read_stop_points_to(data + "/road_stops.xml", options, sink);
        ASSERT_EQ(summary.outcome, StopPointReadOutcome::Completed) << summary.error;
        ASSERT_EQ(sink.records.size(), static_cast<std::size_t>(summary.kept));
        const CopiedRecord& first = sink.records.front();
        EXPECT_EQ(first.name, "6400A1");
        EXPECT_EQ(first.label, indicator ? "Main Road,Church (opp)" : "Main Road,Church");
        EXPECT_EQ(first.lat, "55.8642");
        EXPECT_EQ(first.stop_type, "BCT");
        EXPECT_EQ(first.indicator, "opp");
        EXPECT_EQ(first.atco_code, "6400A1");
        EXPECT_EQ(first.area, "064");
        EXPECT_TRUE(first.has_details);
        EXPECT_EQ(sink.records.back().name, "0640X9");
    }
}

} // namespace
