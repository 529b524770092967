// Reads a NaPTAN CSV export with the CSV reader and a sink that only counts, and prints the
// time, the stops and the peak memory of the process: what the reader itself needs, without
// the stop table and the map source of an import.
// Usage: csv_read_bench FILE [--one-thread]
#include "common/chunk_input.h"
#include "csv/naptan_csv_reader.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace corvane;

namespace {

class CountingSink : public StopSink {
  public:
    long stops = 0;
    long lines = 0;
    void stop(StopRecord&) override { ++stops; }
    void left_out(const std::string&) override { ++lines; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: csv_read_bench FILE [--one-thread]\n");
        return 2;
    }
    FileInput input(argv[1]);
    if (!input.opened()) {
        std::fprintf(stderr, "%s\n", input.error().c_str());
        return 1;
    }
    CsvReadOptions options;
    options.read_ahead = !(argc > 2 && std::strcmp(argv[2], "--one-thread") == 0);
    CountingSink sink;
    const auto start = std::chrono::steady_clock::now();
    const CsvReadSummary summary = read_naptan_csv(input, options, sink);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f s, %ld stops, %ld lines, peak %ld KB of a %llu KB file\n%s\n", took.count(),
                sink.stops, sink.lines, usage.ru_maxrss,
                static_cast<unsigned long long>(summary.file_size / 1024),
                csv_summary_message(summary).c_str());
    return summary.outcome == CsvReadOutcome::Completed ? 0 : 1;
}
