/*
 * Runs the StopPoint reader over fixture files and in-memory bytes, and compares what reaches a
 * recording sink with the expected stops, left-out codes, progress reports and summary. The main
 * table crosses its file cases with two read modes, one thread reading in one go and three threads
 * parsing 64-byte pieces, and wants the same result from both. A second group of tests takes the
 * mode alone as its parameter. Each read gets a sink of its own, so nothing recorded in one run
 * can count in another.
 */
#include "naptan/stop_point_reader.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace corvane;
using corvane::testing::RecordingSink;

namespace {

const std::string data = CORVANE_NAPTAN2_DATA;

// One stop as the sink must receive it. The texts are compared as the reader gives them, with
// entities resolved and blanks kept: a longitude of " -2.5 " is expected with both its blanks
// here, while the tests of the table filler expect "-2.5".
struct ExpectedStop {
    const char* atco_code;
    const char* common_name;
    const char* street;
    const char* longitude;
    const char* latitude;
};

struct FileCase {
    const char* name;
    const char* file;
    bool all_stops;
    std::vector<ExpectedStop> stops;
    std::vector<std::pair<const char*, LeftOutReason>> left_out;
};

// How a file is read: in one go on the calling thread, or cut into pieces parsed side by side.
struct ReadMode {
    const char* name;
    std::size_t threads;
    std::size_t piece_size;
};

// Tiny chunks and pieces, so that values and markup span their seams.
const ReadMode in_one_go{"InOneGo", 1, 0};
const ReadMode in_pieces{"InPieces", 3, 64};

// The chunk of 100 bytes holds for both modes. A test that needs its seams elsewhere overwrites
// chunk_size afterwards, as the marker test does with 64.
StopPointReadOptions options_for(const ReadMode& mode) {
    StopPointReadOptions options;
    options.chunk_size = 100;
    options.threads = mode.threads;
    // A piece_size of 0 means that the mode names none, so the reader's default stays; handing the
    // 0 on would ask for pieces of no bytes.
    if (mode.piece_size > 0)
        options.piece_size = mode.piece_size;
    return options;
}

// The file case comes first in the tuple and the mode second. Both std::get calls and the name
// generator rely on this order, which follows the arguments of Combine.
class ReadsFixtures : public ::testing::TestWithParam<std::tuple<FileCase, ReadMode>> {};

TEST_P(ReadsFixtures, KeepsTheStopsWithTheirOwnDescriptor) {
    const FileCase& c = std::get<0>(GetParam());
    RecordingSink sink;
    StopPointReadOptions options = options_for(std::get<1>(GetParam()));
    options.all_stops = c.all_stops;
    const StopPointReadSummary summary = read_stop_points(data + "/" + c.file, options, sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::Completed) << summary.error;
    // A wrong count ends the test here, since the loop indexes sink.stops by the positions of the
    // expected list.
    ASSERT_EQ(sink.stops.size(), c.stops.size());
    // Comparing by position checks the order too: with three threads a later piece may be parsed
    // before an earlier one, yet the stops must arrive as they stand in the file.
    for (std::size_t i = 0; i < c.stops.size(); ++i) {
        const ExpectedStop& want = c.stops[i];
        const StopPointRecord& got = sink.stops[i];
        EXPECT_EQ(got.atco_code, want.atco_code);
        EXPECT_EQ(got.common_name, want.common_name) << want.atco_code;
        EXPECT_EQ(got.street, want.street) << want.atco_code;
        EXPECT_EQ(got.longitude, want.longitude) << want.atco_code;
        EXPECT_EQ(got.latitude, want.latitude) << want.atco_code;
    }
    ASSERT_EQ(sink.left.size(), c.left_out.size());
    for (std::size_t i = 0; i < c.left_out.size(); ++i) {
        EXPECT_EQ(sink.left[i].first, c.left_out[i].first);
        EXPECT_EQ(sink.left[i].second, c.left_out[i].second) << c.left_out[i].first;
    }
    // With no region set, a stop read is either kept or left out, so the two lists must add up:
    // GridOnly has 5 and 3, which makes 8 read.
    EXPECT_EQ(summary.read, static_cast<std::int64_t>(c.stops.size() + c.left_out.size()));
    EXPECT_EQ(summary.kept, static_cast<std::int64_t>(c.stops.size()));
    EXPECT_EQ(summary.bytes_read, summary.file_size);
}

// Eleven file cases times two modes give 22 tests. The encoding cases expect UTF-8 whatever the
// file was written in. In the Windows-1252 case the undefined byte 0x81 comes through as the
// character U+0081 instead of failing the read, and the ISO-8859-1 case expects a euro sign, which
// only the Windows table has. Where inactive stops are kept, they stay in their places between the
// active ones.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadsFixtures,
    ::testing::Combine(
        ::testing::Values(
            FileCase{
                "DefaultNamespaceEntitiesAndAlternativeNames",
                "default_namespace.xml",
                false,
                {{"0100BRP90310", "Temple Meads Station", "Redcliffe Way", "-2.58563", "51.44902"},
                 {"0100BRP90311", "Caf\u00e9 & Bar <East>", "Station Road \"Upper\"", " -2.5 ",
                  "51.4"},
                 {"0100BRP90312", "", "Station Road", "-2.6", "51.5"}},
                {}},
            FileCase{"PrefixedNamespaceDirectLocationAndCdata",
                     "prefixed_namespace.xml",
                     false,
                     {{"2400A000010", "Church", "Main Road", "-0.1", "51.5"},
                      {"2400A000011", "Smith & Sons", "High Street", "0.25", "51.25"}},
                     {}},
            FileCase{"StopPointMarkupInCommentsCdataAndInstructions",
                     "markup_in_comments.xml",
                     false,
                     {{"C1", "First", "Road", "-1", "52"},
                      {"C2", "Not <StopPoint > but a name", "Road", "-1", "52"},
                      {"C3", "Third", "Road", "-1", "52"}},
                     {}},
            FileCase{"StopPointMarkupInACommentBeforeTheFirstStop",
                     "stop_point_in_head_comment.xml",
                     false,
                     {{"H1", "First", "Road", "-1", "52"}, {"H2", "Second", "Road", "-1", "52"}},
                     {}},
            FileCase{"Windows1252",
                     "windows_1252.xml",
                     false,
                     {{"1", "Caf\u00e9", "\u201cQ\u201d \u2013 \u20ac5", "-1.5", "52.5"},
                      {"2", "Cr\u00e8me", "M\u0081ain Road", "-1.5", "52.5"}},
                     {}},
            FileCase{"Iso88591ReadAsWindows1252",
                     "iso_8859_1.xml",
                     false,
                     {{"3", "\u00c9glise", "\u20ac Road", "-1.5", "52.5"}},
                     {}},
            FileCase{"Utf16LittleEndian",
                     "utf16.xml",
                     false,
                     {{"4", "Caf\u00e9", "Stra\u00dfe \u0175", "-1.5", "52.5"}},
                     {}},
            FileCase{"Utf16BigEndian",
                     "utf16_be.xml",
                     false,
                     {{"5", "\u0174yn", "Lane", "-1.5", "52.5"}},
                     {}},
            FileCase{"GridOnly",
                     "grid_only.xml",
                     false,
                     {{"UK1", "Water Tower", "Caister Road", "1.716052", "52.657979"},
                      {"UK2", "Westminster", "Bridge Street", "-0.128354", "51.503991"},
                      {"UK3", "Leith Walk", "Leith Walk", "-3.202386", "55.944167"},
                      {"IE1", "Dublin", "O'Connell Street", "-6.260249", "53.349796"},
                      {"IE2", "Cork", "Patrick Street", "-8.786457", "51.969982"}},
                     {{"BAD1", LeftOutReason::UnusableGridReference},
                      {"BAD2", LeftOutReason::UnusableGridReference},
                      {"NONE1", LeftOutReason::NoCoordinates}}},
            FileCase{"InactiveLeftOut",
                     "inactive.xml",
                     false,
                     {{"A1", "One", "Road", "-1", "52"}, {"A2", "Four", "Road", "-1", "52"}},
                     {{"I1", LeftOutReason::Inactive},
                      {"I2", LeftOutReason::Inactive},
                      {"I3", LeftOutReason::Inactive}}},
            FileCase{"InactiveKeptWithAllStops",
                     "inactive.xml",
                     true,
                     {{"A1", "One", "Road", "-1", "52"},
                      {"I1", "Two", "Road", "-1", "52"},
                      {"I2", "Three", "Road", "-1", "52"},
                      {"A2", "Four", "Road", "-1", "52"},
                      {"I3", "Five", "Road", "-1", "52"}},
                     {}}),
        ::testing::Values(in_one_go, in_pieces)),
    [](const auto& info) {
        // Joins both names, as in GridOnlyInPieces. GoogleTest needs each name to be unique and
        // free of blanks and punctuation, so a new case must follow that too.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// Covers the fields that the fixture table does not compare. The third stop has no status and is
// still kept by a read that leaves inactive stops out, so a missing status does not count as
// inactive; has_status is what tells it apart.
TEST(StopPointReader, TakesEveryFieldOfTheStopsOwnDescriptor) {
    RecordingSink sink;
    read_stop_points(data + "/default_namespace.xml", {}, sink);
    ASSERT_EQ(sink.stops.size(), 3u);
    const StopPointRecord& first = sink.stops[0];
    EXPECT_EQ(first.naptan_code, "bstgwpa");
    EXPECT_EQ(first.indicator, "T3");
    EXPECT_EQ(first.landmark, "Station");
    EXPECT_EQ(first.stop_type, "BCT");
    EXPECT_EQ(first.administrative_area, "009");
    EXPECT_EQ(first.status, "active");
    EXPECT_TRUE(first.has_status);
    EXPECT_EQ(first.grid_type, "UKOS");
    EXPECT_EQ(first.easting, "359396");
    EXPECT_EQ(first.northing, "172364");
    // The stop has a grid reference as well as a longitude and latitude. The written coordinates
    // win, so the flag stays false.
    EXPECT_FALSE(first.coordinates_from_grid);
    EXPECT_FALSE(sink.stops[2].has_status);
    EXPECT_EQ(sink.stops[2].stop_type, "");
}

// The count covers kept stops only: three UK and two Irish ones make 5, while the two with
// unusable references in the same file do not enter it.
TEST(StopPointReader, GridStopsAreMarked) {
    RecordingSink sink;
    const auto summary = read_stop_points(data + "/grid_only.xml", {}, sink);
    EXPECT_EQ(summary.from_grid, 5);
    for (const StopPointRecord& stop : sink.stops)
        EXPECT_TRUE(stop.coordinates_from_grid) << stop.atco_code;
}

class EitherMode : public ::testing::TestWithParam<ReadMode> {};

INSTANTIATE_TEST_SUITE_P(Modes, EitherMode, ::testing::Values(in_one_go, in_pieces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(EitherMode, TruncatedFileKeepsTheStopsBeforeTheError) {
    RecordingSink sink;
    const auto summary = read_stop_points(data + "/truncated.xml", options_for(GetParam()), sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::NotWellFormed);
    ASSERT_EQ(sink.stops.size(), 1u);
    EXPECT_EQ(sink.stops[0].atco_code, "0100BRP90310");
    EXPECT_EQ(summary.read, 1);
    EXPECT_FALSE(summary.error.empty());
    EXPECT_EQ(summary.error_line, 43);
    const std::string message = summary_message(summary);
    EXPECT_NE(message.find("not well-formed"), std::string::npos) << message;
    EXPECT_NE(message.find(summary.error), std::string::npos) << message;
    EXPECT_NE(message.find("(line 43)"), std::string::npos) << message;
    EXPECT_NE(message.find("the 1 stop read before was kept"), std::string::npos) << message;
}

TEST(StopPointReader, NotANaptanDocumentGivesNoStops) {
    RecordingSink sink;
    const auto summary = read_stop_points(data + "/not_naptan.xml", {}, sink);
    // The caller chooses the reader by the document head; given such a file anyway, the
    // reader only takes the StopPoint elements it finds.
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::Completed);
    EXPECT_EQ(summary.read, 1);
}

// The marker has an outcome of its own, so a caller can tell such a file from a malformed one and
// from a completed read.
TEST_P(EitherMode, BlockReaderMarkerEndsTheReading) {
    RecordingSink sink;
    StopPointReadOptions options = options_for(GetParam());
    options.chunk_size = 64; // the marker also lies across a chunk seam
    const auto summary =
        read_stop_points(std::string(CORVANE_TEST_DATA) + "/import_fixture.xml", options, sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::StopMarkerFound);
}

TEST(StopPointReader, ReadingAgainFromTheStartSeesNoMarkerAtTheSeam) {
    // The first chunk ends in "<Stop" and the file begins with ">": read twice in a row,
    // the two would spell the block reader's marker.
    std::string bytes = ">";
    // One ">", 58 blanks and the 5 bytes of "<Stop" fill the first 64 bytes exactly, so the seam
    // falls before "Point>". This holds only while chunk_size below stays at 64.
    bytes += std::string(64 - 1 - 5, ' ') + "<Stop" + "Point><AtcoCode>1</AtcoCode></StopPoint>";
    ASSERT_EQ(bytes.find("<Stop>"), std::string::npos);
    for (const ReadMode& mode : {in_one_go, in_pieces}) {
        RecordingSink sink;
        StopPointReadOptions options = options_for(mode);
        options.chunk_size = 64;
        const auto summary = read_stop_points_in_memory(bytes, options, sink);
        EXPECT_EQ(summary.outcome, StopPointReadOutcome::NotWellFormed) << mode.name;
        EXPECT_EQ(summary.error_line, 1) << mode.name;
    }
}

// The failure comes back in the summary, not as an exception, and the error names the file so that
// the message built from it does too.
TEST(StopPointReader, MissingFileIsAFileError) {
    RecordingSink sink;
    const auto summary = read_stop_points(data + "/no_such_file.xml", {}, sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::FileError);
    EXPECT_NE(summary.error.find("no_such_file.xml"), std::string::npos) << summary.error;
    EXPECT_NE(summary_message(summary).find(summary.error), std::string::npos);
}

TEST_P(EitherMode, ReportsProgressAndStopsWhenAsked) {
    RecordingSink all;
    StopPointReadOptions options = options_for(GetParam());
    options.chunk_size = 256;
    read_stop_points(data + "/default_namespace.xml", options, all);
    // The loop below proves nothing with fewer than two reports, which is why the chunk is kept as
    // small as 256 bytes.
    ASSERT_GE(all.reports.size(), 2u);
    for (std::size_t i = 1; i < all.reports.size(); ++i)
        EXPECT_GT(all.reports[i].first, all.reports[i - 1].first);
    // The last report must have both its numbers equal, so that progress ends at the full size.
    EXPECT_EQ(all.reports.back().second, all.reports.back().first);

    RecordingSink stopped;
    stopped.stop_after = 1;
    const auto summary = read_stop_points(data + "/default_namespace.xml", options, stopped);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::Stopped);
    // The full read above gives the measure: a stopped run must hand on fewer stops and leave part
    // of the file unread, in pieces as well, where other threads may already be further on.
    EXPECT_LT(stopped.stops.size(), all.stops.size());
    EXPECT_LT(summary.bytes_read, summary.file_size);
}

// An exception from the sink must not leave read_stop_points; it ends the read as if a stop had
// been asked for. The first stop of the file is active, so the sink throws at once, and that stop
// still counts as read.
TEST_P(EitherMode, ThrowingSinkStopsTheReading) {
    RecordingSink sink;
    sink.throw_on_stop = true;
    const auto summary = read_stop_points(data + "/inactive.xml", options_for(GetParam()), sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::Stopped);
    EXPECT_EQ(summary.read, 1);
}

// Builds the summary by hand, so only the wording is tested: 4 kept, 7 inactive and 1 without
// coordinates make the 12. Two of the four have grid coordinates and are named in brackets, not
// added. Seven inactive stops with five codes listed give the "...", an empty code is written as
// "no AtcoCode", and the reason with a count of zero is not mentioned.
TEST(StopPointReader, SummaryNamesEachReasonWithTheFirstCodes) {
    StopPointReadSummary summary;
    summary.read = 12;
    summary.kept = 4;
    summary.from_grid = 2;
    summary.left_out[static_cast<std::size_t>(LeftOutReason::Inactive)] = {
        7, {"A1", "A2", "A3", "A4", "A5"}};
    summary.left_out[static_cast<std::size_t>(LeftOutReason::NoCoordinates)] = {1, {""}};
    EXPECT_EQ(summary_message(summary),
              "12 stops read: 4 imported (2 with coordinates from their grid reference), 7 left "
              "out inactive (A1, A2, A3, A4, A5, ...), 1 left out without coordinates (no "
              "AtcoCode).");
}

TEST(StopPointReader, OneLinePerStopLeftOut) {
    RecordingSink sink;
    read_stop_points(data + "/grid_only.xml", {}, sink);
    ASSERT_EQ(sink.left_messages.size(), 3u);
    // rfind with position 0 can match only at the very start, so this tests a prefix and leaves
    // the rest of the line open.
    EXPECT_EQ(sink.left_messages[0].rfind("Stop BAD1 left out with an unusable grid reference: "
                                          "grid type \"ITM\"",
                                          0),
              0u)
        << sink.left_messages[0];
    EXPECT_EQ(sink.left_messages[2].rfind("Stop NONE1 left out without coordinates", 0), 0u)
        << sink.left_messages[2];
}

} // namespace
