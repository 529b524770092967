#include "naptan/stop_table_filler.h"

#include "model/indicator_label.h"
#include "model/stop_label.h"
#include "text/coordinate_value.h"
#include "text/name_value.h"

namespace corvane {

void to_stop_record(const StopPointRecord& stop, bool indicator_in_label, StopRecord& record) {
    // Trimmed as the block reader trims them: a pretty-printed value holds line breaks.
    record.lat = trim_coordinate(stop.latitude);
    record.lon = trim_coordinate(stop.longitude);
    // The parser has decoded the entities; a control character left in a name would start a
    // new line of the map source.
    record.label =
        stop_label(blank_control_runs(stop.street), blank_control_runs(stop.common_name));
    if (indicator_in_label)
        record.label = label_with_indicator(record.label, blank_control_runs(stop.indicator));
    record.name = stop_in_message(stop.atco_code);
    record.problems.clear();
    record.has_details = true;
    record.stop_type = stop.stop_type;
    record.indicator = stop.indicator;
    record.atco_code = stop.atco_code;
    record.naptan_code = stop.naptan_code;
    record.landmark = stop.landmark;
    record.administrative_area = stop.administrative_area;
    record.status = stop.status;
    record.coordinates_from_grid = stop.coordinates_from_grid;
}

void StopPointForwarder::stop(const StopPointRecord& stop) {
    to_stop_record(stop, indicator_in_label_, record_);
    sink_.stop(record_);
}

void StopPointForwarder::left_out(const StopPointRecord& stop, LeftOutReason reason,
                                  const std::string& detail) {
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
    put_stop(table_, details_, table_.stopcount + 1, record_);
    table_.stopcount = table_.capacity();
}

StopPointReadSummary read_stop_points_into(const std::string& path,
                                           const StopPointReadOptions& options, StopTable& table,
                                           StopDetails& details) {
    StopTableFiller filler(table, details);
    return read_stop_points(path, options, filler);
}

} // namespace corvane
