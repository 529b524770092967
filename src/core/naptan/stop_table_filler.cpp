/*
 * Carries stops from the StopPoint reader to their destination: a StopSink as records, or a
 * StopTable with its StopDetails. Either way to_stop_record refills one member record for each
 * stop, so a sink that wants to keep a stop must copy it before returning.
 */
#include "naptan/stop_table_filler.h"

namespace corvane {

void StopPointForwarder::stop(const StopPointRecord& stop) {
    to_stop_record(stop, indicator_in_label_, record_);
    sink_.stop(record_);
}

void StopPointForwarder::left_out(const StopPointRecord& stop, LeftOutReason reason,
                                  const std::string& detail) {
    // The StopSink takes a single text here, so the stop, the reason and the detail are merged
    // into one message.
    sink_.left_out(stop_left_out_message(stop, reason, detail));
}

StopPointReadSummary read_stop_points_to(const std::string& path,
                                         const StopPointReadOptions& options, StopSink& sink) {
    StopPointForwarder forwarder(sink, options.indicator_in_label);
    return read_stop_points(path, options, forwarder);
}

StopPointReadSummary read_stop_points_to(ChunkInput& input, const StopPointReadOptions& options,
                                         StopSink& sink) {
    StopPointForwarder forwarder(sink, options.indicator_in_label);
    return read_stop_points_from(input, options, forwarder);
}

void start_stop_point_tables(StopTable& table, StopDetails& details) {
    table.stopcount = 0;
    table.resize(0, StopTable::Details::StopPoint);
    details.reset();
}

StopTableFiller::StopTableFiller(StopTable& table, StopDetails& details, bool indicator_in_label)
    : table_(table), details_(details), indicator_in_label_(indicator_in_label) {
    start_stop_point_tables(table_, details_);
}

void StopTableFiller::stop(const StopPointRecord& stop) {
    to_stop_record(stop, indicator_in_label_, record_);
    // Entries count from 1: with stopcount 0 the first stop goes to entry 1, and entry 0 stays
    // empty.
    put_stop(table_, details_, table_.stopcount + 1, record_);
    table_.stopcount = table_.capacity();
}

StopPointReadSummary read_stop_points_into(const std::string& path,
                                           const StopPointReadOptions& options, StopTable& table,
                                           StopDetails& details) {
    // Building the filler empties both tables before the reading begins, so after a failed open
    // they hold no stops of an earlier file.
    StopTableFiller filler(table, details);
    return read_stop_points(path, options, filler);
}

} // namespace corvane
