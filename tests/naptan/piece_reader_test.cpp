// The StopPoint reader cut into pieces: whatever lies between StopPoints, and however the
// reading ends, it delivers what the reading in one go delivers.
#include "common/chunk_input.h"
#include "naptan/stop_point_reader.h"
#include "recording_sink.h"
#include "stop_point_documents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace corvane;
using corvane::testing::RecordingSink;

namespace {

// Stop numbers run on across the inserted text: document(150, x, 150) holds S0 to S149, then x,
// then S150 to S299.
std::string document(int before, const std::string& between, int after) {
    return corvane::testing::stop_point_document(before, between, after);
}

// Small pieces, and a largest piece far below the sections between StopPoints below, so
// that the reading falls back to one go with many pieces in flight.
StopPointReadOptions cut_small() {
    // A generated stop takes about 185 bytes, so a piece of 512 has room for fewer than three of
    // them and even a short document is cut many times.
    StopPointReadOptions options;
    options.threads = 3;
    options.chunk_size = 256;
    options.piece_size = 512;
    options.largest_piece = 2048;
    return options;
}

// The reference reading that the cut one is compared with. Its chunk size is the same, so the two
// differ only in threads and piece sizes.
StopPointReadOptions in_one_go() {
    StopPointReadOptions options;
    options.threads = 1;
    options.chunk_size = 256;
    return options;
}

// Keeps the order of delivery, so comparing two results also finds stops that were swapped, lost
// or repeated.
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

// GoogleTest calls this to show a case. For a type it cannot print it falls back to the bytes of
// the object.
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
    // 200 is the number of stops in the smallest of the documents. Without this floor two readings
    // that both found nothing would agree and pass.
    EXPECT_GE(a.read, 200);
}

// Nearly ten times largest_piece in cut_small(), so no piece of allowed size can span it.
const std::string long_text(20000, 'x');

// The long text stands in turn in a section after the stops, in one between them, in an element,
// in an attribute value and in a comment. The StopAreas cases close StopPoints and open it again,
// because document() adds the final closing tag itself.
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
    // The stops before the broken tag count as read although the document is not well formed.
    EXPECT_EQ(a.read, 300);
    EXPECT_EQ(b.read, 300);
    EXPECT_EQ(b.error_line, a.error_line);
    EXPECT_EQ(a.error_line, 3 + 300 + 4 + 1);
}

// The bytes of a document that cannot be read past an offset.
class FailingInput : public ChunkInput {
  public:
    // Keeps only a view, so the bytes must outlive this object.
    FailingInput(std::string_view bytes, std::size_t fails_at)
        : bytes_(bytes), fails_at_(fails_at) {}
    long read(char* buffer, std::size_t size) override {
        if (offset_ >= fails_at_) {
            error_ = "Cannot read stops.xml: Input/output error";
            return -1;
        }
        // Stops short at fails_at_, so the bytes before it are still delivered: at offset 200 with
        // a failure at 300, a request for 256 gives 100 and the next call returns -1.
        const std::size_t count = std::min({size, bytes_.size() - offset_, fails_at_ - offset_});
        std::copy_n(bytes_.data() + offset_, count, buffer);
        offset_ += count;
        return static_cast<long>(count);
    }
    // Accepts any offset. After going back before fails_at_, reading works again up to that point.
    bool seek(std::uint64_t offset) override {
        offset_ = static_cast<std::size_t>(offset);
        return true;
    }
    // Reports the full length, so the size gives no hint of the coming failure.
    std::uint64_t size() const override { return bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t fails_at_;
    std::size_t offset_ = 0;
};

TEST(PieceReader, AReadErrorKeepsTheStopsOfEveryPieceBeforeIt) {
    const std::string bytes = document(400, "", 0);
    const std::size_t fails_at = bytes.size() / 2;
    FailingInput input(bytes, fails_at);
    RecordingSink sink;
    const StopPointReadSummary summary = read_stop_points_from(input, cut_small(), sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::FileError);
    EXPECT_EQ(summary.error, "Cannot read stops.xml: Input/output error");
    // Only the piece being filled when the read failed is not parsed.
    const std::size_t whole_before =
        (fails_at - cut_small().piece_size) / corvane::testing::stop_point(0).size();
    // Here the read fails at byte 37396, and (37396 - 512) / 185 = 199, so at least 194 stops are
    // required. The margin of 5 allows for the head of the document and for later stops, whose
    // longer numbers make them a byte or two larger than stop 0.
    EXPECT_GE(sink.stops.size(), whole_before - 5);
    const std::vector<std::string> got = codes(sink);
    // The codes must run from S0 without a gap or a repeat, although the pieces are parsed side by
    // side.
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], "S" + std::to_string(i));
}

TEST(PieceReader, CancelEndsTheReadingAtTheNextPieceAndDeliversNothingAfter) {
    const std::string bytes = document(2000, "", 0);
    class Cancelling : public RecordingSink {
      public:
        bool cancelled = false;
        std::size_t stops_when_cancelled = 0;
        bool keep_going() override {
            // Refuses once three reports have come in. The count of stops is taken only at the
            // first refusal, so later calls cannot move it and hide stops delivered after the
            // cancel.
            if (!cancelled && reports.size() >= 3) {
                cancelled = true;
                stops_when_cancelled = stops.size();
            }
            return !cancelled;
        }
    } sink;
    const StopPointReadSummary summary = read_stop_points_in_memory(bytes, cut_small(), sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::Stopped);
    EXPECT_TRUE(sink.cancelled);
    // Equal counts mean that pieces already in flight at the cancel delivered nothing more.
    EXPECT_EQ(sink.stops.size(), sink.stops_when_cancelled);
    EXPECT_GT(sink.stops.size(), 0u);
    EXPECT_LT(sink.stops.size(), 100u);
    // A tenth of this document is about 37000 bytes, or some 73 pieces, which limits how far the
    // reader may run ahead of the sink.
    EXPECT_LT(summary.bytes_read, bytes.size() / 10);
}

} // namespace
