// The StopPoint reader cut into pieces: whatever lies between StopPoints, and however the
// reading ends, it delivers what the reading in one go delivers.
#include "naptan/chunk_input.h"
#include "naptan/stop_point_reader.h"
#include "recording_sink.h"
#include "stop_point_documents.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace corvane;
using corvane::testing::RecordingSink;

namespace {

std::string document(int before, const std::string& between, int after) {
    return corvane::testing::stop_point_document(before, between, after);
}

// Small pieces, and a largest piece far below the sections between StopPoints below, so
// that the reading falls back to one go with many pieces in flight.
StopPointReadOptions cut_small() {
    StopPointReadOptions options;
    options.threads = 3;
    options.chunk_size = 256;
    options.piece_size = 512;
    options.largest_piece = 2048;
    return options;
}

StopPointReadOptions in_one_go() {
    StopPointReadOptions options;
    options.threads = 1;
    options.chunk_size = 256;
    return options;
}

std::vector<std::string> codes(const RecordingSink& sink) {
    std::vector<std::string> out;
    for (const StopPointRecord& stop : sink.stops)
        out.push_back(stop.atco_code);
    return out;
}

struct LongSection {
    const char* name;
    std::string document;
};

void PrintTo(const LongSection& section, std::ostream* out) {
    *out << section.name;
}

class LongSections : public ::testing::TestWithParam<LongSection> {};

TEST_P(LongSections, EveryStopIsReadAsInOneGo) {
    const std::string& bytes = GetParam().document;
    RecordingSink whole;
    const StopPointReadSummary a = read_stop_points_in_memory(bytes, in_one_go(), whole);
    RecordingSink pieces;
    const StopPointReadSummary b = read_stop_points_in_memory(bytes, cut_small(), pieces);
    EXPECT_EQ(a.outcome, StopPointReadOutcome::Completed) << a.error;
    EXPECT_EQ(b.outcome, StopPointReadOutcome::Completed) << b.error;
    EXPECT_EQ(b.read, a.read);
    EXPECT_EQ(codes(pieces), codes(whole));
    EXPECT_GE(a.read, 200);
}

const std::string long_text(20000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Pieces, LongSections,
    ::testing::Values(
        LongSection{"StopAreasAfterTheStopPoints",
                    document(200,
                             "</StopPoints><StopAreas>" +
                                 std::string(2000, ' ').append("<StopArea>") + long_text +
                                 "</StopArea></StopAreas><StopPoints>",
                             0)},
        LongSection{"StopAreasBetweenStopPoints",
                    document(150,
                             "</StopPoints><StopAreas>" + long_text + "</StopAreas><StopPoints>",
                             150)},
        LongSection{"LongName", document(200,
                                         "<StopPoint><AtcoCode>LONG</AtcoCode><Descriptor>"
                                         "<CommonName>" +
                                             long_text + "</CommonName></Descriptor></StopPoint>\n",
                                         100)},
        LongSection{"LongAttribute", document(200,
                                              "<StopPoint Note=\"" + long_text +
                                                  "\"><AtcoCode>LONG</AtcoCode></StopPoint>\n",
                                              100)},
        LongSection{"LongComment", document(200, "<!--" + long_text + "-->", 100)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PieceReader, AnErrorAfterALongSectionNamesItsLine) {
    // 300 stop lines, the section's 4 lines, then the broken tag on the next line.
    const std::string bytes =
        document(300, "<StopAreas>\n" + long_text + "\n\n</StopAreas>\n<Broken", 0);
    RecordingSink whole;
    const StopPointReadSummary a = read_stop_points_in_memory(bytes, in_one_go(), whole);
    RecordingSink pieces;
    const StopPointReadSummary b = read_stop_points_in_memory(bytes, cut_small(), pieces);
    ASSERT_EQ(a.outcome, StopPointReadOutcome::NotWellFormed);
    EXPECT_EQ(b.outcome, StopPointReadOutcome::NotWellFormed);
    EXPECT_EQ(a.read, 300);
    EXPECT_EQ(b.read, 300);
    EXPECT_EQ(b.error_line, a.error_line);
    EXPECT_EQ(a.error_line, 3 + 300 + 4 + 1);
}

} // namespace
