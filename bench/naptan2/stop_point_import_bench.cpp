// Reads a NaPTAN 2.x file through the StopPoint reader into the stop table and writes the
// map source as an import does: the header, then the records of each mappable stop.
// Usage: stop_point_import_bench FILE FOLDER [--all-stops] [--threads=N]

#include "mp/create_mp.h"
#include "mp/mp_text.h"
#include "mp/text_writer.h"
#include "naptan/stop_table_filler.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using namespace corvane;

namespace {

// Stores each stop in the table first and then writes its map records from the table row, not from
// the record received, so the map holds the values as the table keeps them. Table and writer are
// held by reference and must outlive the sink.
class ImportingSink : public StopPointSink {
  public:
    ImportingSink(StopTable& table, StopDetails& details, TextWriter& mp)
        : filler_(table, details), table_(table), mp_(mp) {}

    void stop(const StopPointRecord& stop) override {
        filler_.stop(stop);
        // The count after filling is itself the index of the newest stop, because the table's rows
        // are numbered from 1.
        const std::int32_t i = table_.stopcount;
        // A stop that cannot be mapped stays in the table but gets no records. After a failed
        // write the table still fills, while no more text is gathered in the buffer.
        if (!stop_is_mappable(table_, i) || mp_.failed())
            return;
        const auto index = static_cast<std::size_t>(i);
        append_record_set(mp_.buffer(), "0200", table_.stopname[index], table_.stoplat[index],
                          table_.stoplon[index], import_set_level);
        mp_.flush_if_large();
    }
    void left_out(const StopPointRecord& stop, LeftOutReason reason,
                  const std::string& detail) override {
        // Counts before comparing, so the first, second and third left-out stops are printed and
        // later ones are only counted.
        if (++left_out_lines_ <= 3)
            std::fprintf(stderr, "%s\n", left_out_message(stop, reason, detail).c_str());
    }

  private:
    StopTableFiller filler_;
    StopTable& table_;
    TextWriter& mp_;
    int left_out_lines_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE FOLDER [--all-stops] [--threads=N]\n", argv[0]);
        return 2;
    }
    StopPointReadOptions options;
    // Options start after the two required arguments, and unknown ones are ignored. The prefix
    // "--threads=" is 10 characters long, so for "--threads=4" the number is read from the "4".
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--all-stops") == 0)
            options.all_stops = true;
        else if (std::strncmp(argv[i], "--threads=", 10) == 0)
            options.threads = std::stoul(argv[i] + 10);
    }
    // The time covers opening the output, the header, the reading and the closing, as all of these
    // belong to an import.
    const auto start = std::chrono::steady_clock::now();
    StopTable table;
    StopDetails details;
    TextWriter mp(std::string(argv[2]) + "/temp.mp", TextWriter::Mode::Replace);
    mp.write_raw(getstart_mp());
    mp.write_raw("\r\n");
    ImportingSink sink(table, details, mp);
    const StopPointReadSummary summary = read_stop_points(argv[1], options, sink);
    // Closed before the clock is read, so the end of the writing is timed too. Its status is kept
    // because a complete reading with a failed output must still end with code 1.
    const Status closed = mp.close();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%s\n%d stops in the table, %.3f s\n", summary_message(summary).c_str(),
                table.stopcount, took.count());
    if (!closed)
        std::fprintf(stderr, "%s\n", closed.error().message.c_str());
    return summary.outcome == StopPointReadOutcome::Completed && closed ? 0 : 1;
}
