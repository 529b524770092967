// Which documents the StopPoint reader hands to the block reader: only those whose Stop
// elements are real elements and whose StopPoints are none. The bytes "<Stop>" in a comment
// or CDATA section decide nothing, and a document with both kinds keeps its StopPoints.
#include "naptan/document_head.h"
#include "naptan/stop_point_reader.h"
#include "recording_sink.h"
#include "stop_point_documents.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

using namespace corvane;
using corvane::testing::RecordingSink;
using corvane::testing::stop_point_document;
using Mode = corvane::testing::ReadMode;

namespace {

// The two counts are independent: a document with both kinds expects both above zero, as with 60
// and 2.
struct MarkerCase {
    const char* name;
    std::string document;
    StopPointReadOutcome outcome;
    std::int64_t stop_points; // read
    std::int64_t stop_blocks; // Stop elements seen and not read
};

void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name;
}

// A real start tag with the marker bytes. The newline at the end keeps repeated blocks on lines of
// their own.
const std::string block = "<Stop><Lon>-1</Lon><Lat>52</Lat><Street>Road</Street></Stop>\n";

class StopMarkers : public ::testing::TestWithParam<std::tuple<MarkerCase, Mode>> {};

TEST_P(StopMarkers, OnlyRealStopElementsCount) {
    const MarkerCase& c = std::get<0>(GetParam());
    StopPointReadOptions options;
    options.threads = std::get<1>(GetParam()).threads;
    // A chunk is shorter than one generated stop, which has at least 185 bytes, so seams fall
    // inside the elements and not just between them.
    options.chunk_size = 128;
    options.piece_size = 256;
    RecordingSink sink;
    const StopPointReadSummary summary = read_stop_points_in_memory(c.document, options, sink);
    EXPECT_EQ(summary.outcome, c.outcome) << summary_message(summary);
    EXPECT_EQ(summary.read, c.stop_points);
    // Each StopPoint counted as read must have reached the sink, either delivered or left out.
    EXPECT_EQ(static_cast<std::int64_t>(sink.stops.size() + sink.left.size()), c.stop_points);
    EXPECT_EQ(summary.stop_blocks, c.stop_blocks);
}

// Eleven documents in two modes give 22 tests. StopPoints that merely wrap a Stop element are not
// counted as read, so that document still ends as StopMarkerFound, with 0 and 2. After one real
// StopPoint, broken markup is reported as NotWellFormed. With none read, the outcome is
// StopMarkerFound even though the markup breaks before the Stop element, whose count therefore
// stays 0.
INSTANTIATE_TEST_SUITE_P(
    Documents, StopMarkers,
    ::testing::Combine(
        ::testing::Values(
            MarkerCase{"CommentInTheHead",
                       stop_point_document(40, "", 0, "<!-- old <Stop> removed -->\n"),
                       StopPointReadOutcome::Completed, 40, 0},
            MarkerCase{"CommentAmongTheStops",
                       stop_point_document(30, "<!-- old <Stop> removed -->\n", 30),
                       StopPointReadOutcome::Completed, 60, 0},
            MarkerCase{"CdataName",
                       stop_point_document(30,
                                           "<StopPoint><AtcoCode>C</AtcoCode><Descriptor>"
                                           "<CommonName><![CDATA[<Stop>]]></CommonName>"
                                           "</Descriptor></StopPoint>\n",
                                           30),
                       StopPointReadOutcome::Completed, 61, 0},
            MarkerCase{"ElementsWhoseNamesBeginWithStop",
                       stop_point_document(30, "<StopAreas><StopArea/></StopAreas><Stops/>\n", 3),
                       StopPointReadOutcome::Completed, 33, 0},
            MarkerCase{"BothKinds", stop_point_document(30, block + block, 30),
                       StopPointReadOutcome::Completed, 60, 2},
            MarkerCase{"BothKindsStopsFirst",
                       stop_point_document(0, "</StopPoints>" + block + "<StopPoints>", 30),
                       StopPointReadOutcome::Completed, 30, 1},
            MarkerCase{"StopElementsAlone",
                       "<?xml version=\"1.0\"?>\n<NaPTAN>\n" + block + block + "</NaPTAN>\n",
                       StopPointReadOutcome::StopMarkerFound, 0, 2},
            MarkerCase{"StopElementsWrappedInStopPoints",
                       stop_point_document(0,
                                           "<StopPoint>" + block + "</StopPoint><StopPoint>" +
                                               block + "</StopPoint>",
                                           0),
                       StopPointReadOutcome::StopMarkerFound, 0, 2},
            MarkerCase{"StopElementsAloneInStopPoints", stop_point_document(0, block + block, 0),
                       StopPointReadOutcome::StopMarkerFound, 0, 2},
            MarkerCase{"BrokenAfterAStopPoint", stop_point_document(1, "<Stop>\n</Broken>", 0),
                       StopPointReadOutcome::NotWellFormed, 1, 1},
            MarkerCase{"BrokenBeforeAnyStopPoint",
                       "<?xml version=\"1.0\"?>\n<NaPTAN>\n</Broken>\n" + block,
                       StopPointReadOutcome::StopMarkerFound, 0, 0}),
        ::testing::Values(corvane::testing::in_one_go_mode, corvane::testing::in_pieces_mode)),
    [](const auto& info) {
        // Joins both names, as in CommentInTheHeadInOneGo, because GoogleTest needs a unique name
        // for each combination.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// Shares its name with the fixture above without a clash, as the parameterised suite is registered
// under the prefix Documents. Only the counts are set and the outcome keeps its default; with kept
// equal to read, the text mentions no stops left out.
TEST(StopMarkers, TheSummarySaysHowManyOfEachWereRead) {
    StopPointReadSummary summary;
    summary.read = 3;
    summary.kept = 3;
    summary.stop_blocks = 2;
    EXPECT_EQ(summary_message(summary),
              "3 stops read: 3 imported. The file also holds 2 <Stop> elements of the older "
              "export format, which were not read: only its StopPoints were.");
    // A single element takes the singular, "element" and "was" in place of "elements" and "were".
    // The search looks at that part of the message alone.
    summary.stop_blocks = 1;
    EXPECT_NE(summary_message(summary).find("1 <Stop> element of the older export format, which "
                                            "was not read"),
              std::string::npos);
}

TEST(StopMarkers, TheHeadsMarkerBytesLeaveTheChoiceToTheReader) {
    // "<Stop>" in a comment of a NaPTAN document's head is no reason to skip its StopPoints.
    const std::string head = stop_point_document(1, "", 0, "<!-- <Stop> -->\n");
    EXPECT_EQ(export_format_of_head(read_document_head(head)), ExportFormat::StopPoints);
}

} // namespace
