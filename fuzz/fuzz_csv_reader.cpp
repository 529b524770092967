// Reads a fuzzed NaPTAN CSV export in one chunk read ahead on the reader's thread and in chunks
// of a size the input picks on the calling thread alone, and
// checks that both readings agree on every stop, line and count, that the counts add up and
// that no kept stop has a label that would start a new line of the map source.

#include "common/chunk_input.h"
#include "csv/naptan_csv_reader.h"
#include "fuzz_require.h"
#include "geo/grid_converter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace corvane;

namespace {

using fuzz::require;

class Recording : public StopSink {
  public:
    std::vector<std::string> stops;
    std::vector<std::string> left;
    std::uint64_t last_progress = 0;

    void stop(StopRecord& stop) override {
        require(!stop.lat.empty() && !stop.lon.empty(), "a kept stop has no position");
        require(stop.label.find_first_of("\r\n") == std::string::npos,
                "a label holds a line break");
        require(stop.has_details, "a kept stop has no details");
        require(stop.label.size() <= 9 * 64 * 1024 + 64, "a label grew past its fields' limit");
        stops.push_back(std::string(stop.atco_code) + '\n' + stop.label + '\n' + stop.lat + '\n' +
                        stop.lon + '\n' + std::string(stop.status) + '\n' +
                        std::string(stop.stop_type) + '\n' + std::string(stop.indicator));
    }
    void left_out(const std::string& line) override {
        require(!line.empty(), "an empty left-out line");
        left.push_back(line);
    }
    void progress(std::uint64_t done, std::uint64_t total) override {
        require(done <= total, "progress beyond the input's size");
        require(done > last_progress, "progress that does not move on");
        last_progress = done;
    }
};

CsvReadSummary read(std::string_view bytes, const CsvReadOptions& options, Recording& sink) {
    MemoryInput input(bytes);
    const CsvReadSummary summary = read_naptan_csv(input, options, sink);
    std::int64_t left_out = 0;
    for (const LeftOutStops& group : summary.left_out) {
        left_out += group.count;
        require(group.first_atco_codes.size() <= left_out_examples, "too many examples");
    }
    require(summary.read == summary.kept + left_out + summary.outside_region,
            "read stops are neither kept nor left out");
    require(summary.kept == static_cast<std::int64_t>(sink.stops.size()), "kept count differs");
    require(left_out + summary.misshapen.count == static_cast<std::int64_t>(sink.left.size()),
            "left-out count differs");
    require(summary.outcome != CsvReadOutcome::Stopped &&
                summary.outcome != CsvReadOutcome::FileError,
            "stopped without being asked");
    // A file without the header's column is not read further.
    require(summary.outcome == CsvReadOutcome::NoHeader || summary.bytes_read == bytes.size(),
            "the input was not read to its end");
    require(!csv_summary_message(summary).empty(), "an empty summary message");
    return summary;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)is_naptan_csv_head(bytes);

    // One converter for the whole run: making PROJ's transformations costs far more than a
    // reading of a small export.
    static GridConverter grid;
    CsvReadOptions whole;
    whole.grid_converter = &grid;
    whole.all_stops = size % 2 == 0;
    CsvReadOptions chunks = whole;
    chunks.chunk_size = size == 0 ? 1 : 1 + static_cast<std::size_t>(data[0]) % 16;
    chunks.read_ahead = false;

    Recording a;
    const CsvReadSummary one = read(bytes, whole, a);
    Recording b;
    const CsvReadSummary other = read(bytes, chunks, b);
    require(one.outcome == other.outcome && one.error_line == other.error_line,
            "the two readings end differently");
    require(a.stops == b.stops, "the two readings keep different stops");
    require(a.left == b.left, "the two readings leave out different rows");
    require(csv_summary_message(one) == csv_summary_message(other),
            "the two readings sum up differently");
    return 0;
}
