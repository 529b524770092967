// Reads a fuzzed document with the StopPoint reader twice, in one go and cut into tiny
// pieces parsed side by side, and checks that both readings agree and that every stop and
// summary is consistent; then the same for the document with a long stretch without
// StopPoints put in, which makes the cut reading fall back to one go.

#include "fuzz_require.h"
#include "naptan/document_head.h"
#include "geo/grid_converter.h"
#include "naptan/stop_point_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace corvane;

namespace {

using fuzz::require;

class Recording : public StopPointSink {
  public:
    std::vector<StopPointRecord> stops;
    std::vector<std::pair<std::string, LeftOutReason>> left;
    std::uint64_t last_progress = 0;

    void stop(const StopPointRecord& stop) override {
        require(!stop.longitude.empty() && !stop.latitude.empty(), "a kept stop has no position");
        if (stop.coordinates_from_grid) {
            for (const std::string* value : {&stop.longitude, &stop.latitude}) {
                const auto point = value->find('.');
                require(point != std::string::npos && value->size() - point == 7,
                        "a converted coordinate does not have six decimals");
                const double degrees = std::strtod(value->c_str(), nullptr);
                require(degrees >= -180 && degrees <= 180,
                        "a converted coordinate is out of range");
            }
        }
        for (const std::string* value :
             {&stop.atco_code, &stop.common_name, &stop.street, &stop.longitude, &stop.latitude})
            require(value->size() <= 64 * 1024, "a value grew past its limit");
        stops.push_back(stop);
    }
    void left_out(const StopPointRecord& stop, LeftOutReason reason,
                  const std::string& detail) override {
        require(!stop_left_out_message(stop, reason, detail).empty(), "an empty left-out message");
        left.emplace_back(stop.atco_code, reason);
    }
    void progress(std::uint64_t bytes_read, std::uint64_t file_size) override {
        require(bytes_read <= file_size, "progress beyond the file's size");
        last_progress = bytes_read;
    }
};

void check_summary(const StopPointReadSummary& summary, const Recording& sink) {
    std::int64_t left_out = 0;
    for (const LeftOutStops& group : summary.left_out) {
        left_out += group.count;
        require(group.first_atco_codes.size() <= left_out_examples, "too many examples");
    }
    require(summary.read == summary.kept + left_out, "read stops are neither kept nor left out");
    require(summary.kept == static_cast<std::int64_t>(sink.stops.size()), "kept count differs");
    require(left_out == static_cast<std::int64_t>(sink.left.size()), "left-out count differs");
    require(!summary_message(summary).empty(), "an empty summary message");
    require(summary.outcome != StopPointReadOutcome::Stopped, "stopped without being asked");
    if (summary.outcome == StopPointReadOutcome::NotWellFormed ||
        summary.outcome == StopPointReadOutcome::NotNaptan)
        require(!summary.error.empty() && summary.error_line >= 0, "an error without a message");
}

// Reads the document in one go and cut into pieces, and checks that both agree.
void check_both_readings(std::string_view bytes, const StopPointReadOptions& one_go,
                         const StopPointReadOptions& cut) {
    Recording whole;
    const StopPointReadSummary a = read_stop_points_in_memory(bytes, one_go, whole);
    check_summary(a, whole);
    Recording pieces;
    const StopPointReadSummary b = read_stop_points_in_memory(bytes, cut, pieces);
    check_summary(b, pieces);

    require(a.outcome == b.outcome, "the two readings end differently");
    if (a.outcome == StopPointReadOutcome::StopMarkerFound)
        return;
    if (a.outcome == StopPointReadOutcome::NotWellFormed) {
        // Where libxml2 notices that a broken document is broken depends on how its input
        // arrives (a NUL byte, or a declaration that is no declaration, meets its decoder at
        // another point). Both readings must still agree on every stop they both read.
        const std::size_t stops = std::min(whole.stops.size(), pieces.stops.size());
        for (std::size_t i = 0; i < stops; ++i)
            require(whole.stops[i] == pieces.stops[i], "the two readings differ in a stop");
        const std::size_t left = std::min(whole.left.size(), pieces.left.size());
        require(std::equal(whole.left.begin(), whole.left.begin() + static_cast<long>(left),
                           pieces.left.begin()),
                "the two readings leave out different stops");
        return;
    }
    require(a.read == b.read && a.stop_blocks == b.stop_blocks,
            "the two readings count different stops");
    require(whole.stops.size() == pieces.stops.size(), "the two readings keep different stops");
    for (std::size_t i = 0; i < whole.stops.size(); ++i)
        require(whole.stops[i] == pieces.stops[i], "the two readings differ in a stop");
    require(whole.left == pieces.left, "the two readings leave out different stops");
}

// The document with a stretch far longer than the cut reading's largest piece and without a
// StopPoint in it (a StopAreas section, a comment, a long name) after a StopPoint end tag
// that the input picks; empty when it has none.
std::string stretched(std::string_view bytes) {
    constexpr std::string_view end_tag = "</StopPoint>";
    std::vector<std::size_t> ends;
    for (std::size_t at = bytes.find(end_tag); at != std::string_view::npos;
         at = bytes.find(end_tag, at + 1))
        ends.push_back(at);
    if (ends.empty())
        return {};
    const std::size_t at = ends[bytes.size() % ends.size()];
    const std::string filler(2048, bytes.size() % 2 == 0 ? ' ' : 'x');
    std::string section;
    switch (bytes.size() % 3) {
    case 0:
        section = "</StopPoints><StopAreas><StopArea>" + filler +
                  "</StopArea></StopAreas>"
                  "<StopPoints>";
        break;
    case 1:
        section = "<!--" + filler + "-->";
        break;
    default: // inside the StopPoint, before its end tag
        section = "<Descriptor><CommonName>" + filler + "</CommonName></Descriptor>";
        return std::string(bytes.substr(0, at)) + section + std::string(bytes.substr(at));
    }
    const std::size_t after = at + end_tag.size();
    return std::string(bytes.substr(0, after)) + section + std::string(bytes.substr(after));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DocumentHead head = read_document_head(bytes.substr(0, document_head_size));
    (void)export_format_of_head(head);

    // One converter for the whole run: making PROJ's transformations costs far more than a
    // reading of a small document.
    static GridConverter grid;
    StopPointReadOptions one_go;
    one_go.grid_converter = &grid;
    one_go.threads = 1;
    one_go.chunk_size = 64;
    one_go.all_stops = size % 2 == 0;
    StopPointReadOptions cut = one_go;
    cut.threads = 2;
    cut.piece_size = 64;
    check_both_readings(bytes, one_go, cut);

    // Pieces that may grow only a little past their size: the reading falls back to one go
    // with pieces in flight, which must lose none of their stops.
    cut.largest_piece = 256;
    if (const std::string longer = stretched(bytes); !longer.empty())
        check_both_readings(longer, one_go, cut);
    return 0;
}
