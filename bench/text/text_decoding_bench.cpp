// Times the decoding of the field values of an export against taking the raw values alone.
// Usage: text_decoding_bench EXPORT.xml [PASSES]
#include "blocks/stop_blocks.h"
#include "common/file_text.h"
#include "text/coordinate_value.h"
#include "text/source_encoding.h"
#include "text/windows1252_label.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace corvane;

namespace {

// The outcome of one walk over all stops.
struct Pass {
    double seconds = 0;
    std::size_t bytes = 0; // kept so the work cannot be left out
};

// Runs the work once on each block and adds up the byte counts it returns. The work is a template
// parameter, so the compiler can inline it and the loop adds little of its own. Blocks are
// numbered from 1 up to and including the count.
template <class Work> Pass time_pass(const StopBlocks& blocks, Work work) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t bytes = 0;
    for (std::int32_t i = 1; i <= blocks.count(); ++i)
        bytes += work(blocks.block(i));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), bytes};
}

// A field that is not found becomes an empty FieldText, so a stop without a street, for example,
// is still measured and adds 0 raw bytes.
FieldText raw_field(std::string_view block, std::string_view tag) {
    auto value = field_value(block, tag);
    return value ? value.value() : FieldText{};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: text_decoding_bench EXPORT.xml [PASSES]\n");
        return 2;
    }
    const int passes = argc > 2 ? std::atoi(argv[2]) : 5;
    auto file = loadtext(argv[1]);
    if (!file) {
        std::fprintf(stderr, "%s\n", file.error().message.c_str());
        return 1;
    }
    // This view and the blocks cut from it point into the loaded file, so the file has to stay in
    // scope until the last pass is done.
    const std::string_view text = file.value().view();
    const SourceFormat format = detect_source_format(text);
    // The blocks begin at the start of the text proper, as the format detection found it.
    const StopBlocks blocks(text.substr(format.text_start));

    // The baseline: looks up the four fields and adds their raw sizes, with no decoding.
    const auto raw = [](std::string_view block) {
        std::size_t n = 0;
        for (const char* tag : {"<Lon>", "<Lat>", "<Street>", "<CommonName>"})
            n += raw_field(block, tag).raw.size();
        return n;
    };
    // Looks up the same four fields through raw_field, so the extra time over the baseline is the
    // decoding, the range checks and the label.
    const auto decoded = [&](std::string_view block) {
        std::size_t n = 0;
        // Each tag is paired with its axis because the range check needs to know which coordinate
        // it is given.
        for (const auto [tag, axis] : {std::pair{"<Lon>", CoordinateAxis::Longitude},
                                       std::pair{"<Lat>", CoordinateAxis::Latitude}}) {
            const std::string value =
                coordinate_field_value(raw_field(block, tag), format.encoding);
            // The result of the check goes into the sum so that the compiler cannot drop the
            // check: a value of "-1.5" that is in range adds 4 + 1 = 5.
            n += value.size() + (is_coordinate_in_range(value, axis) ? 1 : 0);
        }
        const std::string street = name_field_value(raw_field(block, "<Street>"), format.encoding);
        const std::string common =
            name_field_value(raw_field(block, "<CommonName>"), format.encoding);
        const std::string label = stop_label(street, common);
        return n + windows1252_label(label).size();
    };
    // Starts above any real time, so the first pass replaces it. The lowest time is kept because
    // other load on the machine can only make a pass slower.
    double best_raw = 1e9, best_decoded = 1e9;
    for (int p = 0; p < passes; ++p) {
        // Both kinds of work run in each pass, so a slow change in processor speed touches both
        // and not just one.
        best_raw = std::min(best_raw, time_pass(blocks, raw).seconds);
        best_decoded = std::min(best_decoded, time_pass(blocks, decoded).seconds);
    }
    // A file without stops is divided by 1, which avoids a division by zero in the figures per
    // stop.
    const double stops = blocks.count() > 0 ? blocks.count() : 1;
    std::printf("%d stops, %s; best of %d passes\n", blocks.count(),
                format.encoding == SourceEncoding::Utf8 ? "UTF-8" : "Windows-1252", passes);
    // Seconds become milliseconds in total and nanoseconds per stop: 0.02 s for 400000 stops
    // prints as 20.0 ms and 50.0 ns/stop.
    std::printf("raw fields:                 %8.1f ms  %6.1f ns/stop\n", best_raw * 1e3,
                best_raw * 1e9 / stops);
    std::printf("decoded, checked, 1252 label: %6.1f ms  %6.1f ns/stop  (+%.1f ms)\n",
                best_decoded * 1e3, best_decoded * 1e9 / stops, (best_decoded - best_raw) * 1e3);
    return 0;
}
