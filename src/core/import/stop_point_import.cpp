/*
 * Puts each kept stop into the table through the filler first, then into the map source if its
 * coordinates allow, and counts the two results apart. After the filler returns, the table's
 * stopcount serves as the index of the entry just stored, which the map check, the log line and
 * the writer all use.
 */
#include "import/stop_point_import.h"

namespace corvane {

StopPointImportSink::StopPointImportSink(StopTable& table, StopDetails& details,
                                         MapSourceWriter& map_source, ImportEvents& events,
                                         const RoadSettings& road)
    : filler_(table, details, road.indicator), table_(table), details_(details),
      map_source_(map_source), events_(events) {}

void StopPointImportSink::stop(const StopPointRecord& stop) {
    filler_.stop(stop);
    const std::int32_t i = table_.stopcount;
    if (!stop_is_mappable(table_, i)) {
        ++off_the_map_;
        events_.left_out("Stop " +
                         stop_in_message(details_.atco_code[static_cast<std::size_t>(i)]) + ": " +
                         not_mappable_message(table_, i));
        return;
    }
    // Once the writer has failed, stops still fill the table, but count neither as mapped nor as
    // off the map.
    if (map_source_.failed())
        return;
    map_source_.add(i);
    ++mapped_;
}

void StopPointImportSink::left_out(const StopPointRecord& stop, LeftOutReason reason,
                                   const std::string& detail) {
    events_.left_out(left_out_message(stop, reason, detail));
}

void StopPointImportSink::progress(std::uint64_t bytes_read, std::uint64_t file_size) {
    if (file_size == 0)
        return;
    // The casts come before the division because whole numbers would give 0 until the end: 50 of
    // 200 bytes is 25.
    const double percent = static_cast<double>(bytes_read) / static_cast<double>(file_size) * 100;
    // The bar already stands at the loading share; it does not move back.
    if (percent > loading_percent)
        events_.progress(percent);
}

std::string stop_point_import_message(const StopPointReadSummary& summary,
                                      const StopPointImportSink& sink) {
    std::string message = summary_message(summary);
    const std::int32_t off_the_map = sink.off_the_map();
    if (off_the_map > 0) {
        message += ' ';
        message += std::to_string(off_the_map);
        message += off_the_map == 1 ? " stop" : " stops";
        message += " listed but left off the map: latitude or longitude is not a number.";
    }
    return message;
}

} // namespace corvane
