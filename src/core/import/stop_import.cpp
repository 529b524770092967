#include "import/stop_import.h"

namespace corvane {

StopImport::StopImport(StopTable& table, StopDetails& details, MapSourceWriter& map_source,
                       ImportEvents& events, StopReporting reporting)
    : table_(table), details_(details), map_source_(map_source), events_(events),
      reporting_(reporting) {}

void StopImport::report(const std::string& message) {
    ++failures_;
    events_.problem(message);
}

void StopImport::report_write_failure() {
    if (map_source_.failed() && !write_failure_reported_) {
        write_failure_reported_ = true;
        report(map_source_.status().error().message);
    }
}

// The reader has the whole text and its count: the run moves on to Parsing with it, and the
// table is sized for every stop before the first comes.
void StopImport::counted(std::int32_t stops) {
    counted_ = true;
    table_.stopcount = stops;
    events_.phase(ImportPhase::Parsing, stops);
    if (Status sized = table_.resize(stops); !sized)
        report(sized.error().message);
}

void StopImport::stop(StopRecord& stop) {
    const std::int32_t i = ++entries_;
    put_stop(table_, details_, i, stop);
    if (!counted_)
        table_.stopcount = table_.capacity();
    for (const Error& problem : stop.problems)
        report("Stop " + stop.name_in_messages() + ": " + problem.message);
    if (!stop_is_mappable(table_, i)) {
        ++off_the_map_;
        const std::string message =
            "Stop " + stop.name_in_messages() + ": " + not_mappable_message(table_, i);
        if (reporting_ == StopReporting::EachStop)
            report(message);
        else
            events_.left_out(message);
        return;
    }
    if (map_source_.failed())
        return;
    map_source_.add(i);
    ++mapped_;
    if (reporting_ == StopReporting::EachStop)
        report_write_failure();
}

void StopImport::progress(std::uint64_t done, std::uint64_t total) {
    if (total == 0)
        return;
    const double percent = static_cast<double>(done) / static_cast<double>(total) * 100;
    // While the file is still being read the bar already stands at the loading share, and
    // does not move back; the stops of a counted file start the bar afresh.
    if (counted_ || percent > loading_percent)
        events_.progress(percent);
}

void StopImport::finish() {
    if (counted_ && entries_ < table_.stopcount)
        table_.keep_first(entries_);
}

std::string stop_point_import_message(const StopPointReadSummary& summary,
                                      std::int32_t off_the_map) {
    return summary_message(summary) + off_the_map_message(off_the_map);
}

std::string off_the_map_message(std::int32_t off_the_map) {
    if (off_the_map <= 0)
        return {};
    return ' ' + std::to_string(off_the_map) + (off_the_map == 1 ? " stop" : " stops") +
           " listed but left off the map: latitude or longitude is not a number.";
}

} // namespace corvane
