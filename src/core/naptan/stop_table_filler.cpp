#include "naptan/stop_table_filler.h"

#include "model/indicator_label.h"
#include "model/stop_label.h"
#include "text/coordinate_value.h"
#include "text/name_value.h"

namespace corvane {

StopTableFiller::StopTableFiller(StopTable& table, StopDetails& details, bool indicator_in_label)
    : table_(table), details_(details), indicator_in_label_(indicator_in_label) {
    table_.stopcount = 0;
    table_.resize(0, StopTable::Details::StopPoint);
    details_.reset();
}

void StopTableFiller::stop(const StopPointRecord& stop) {
    // Trimmed as the block reader trims them: a pretty-printed value holds line breaks.
    table_.stoplat.emplace_back(trim_coordinate(stop.latitude));
    table_.stoplon.emplace_back(trim_coordinate(stop.longitude));
    // The parser has decoded the entities; a control character left in a name would start a
    // new line of the map source.
    std::string label =
        stop_label(blank_control_runs(stop.street), blank_control_runs(stop.common_name));
    if (indicator_in_label_)
        label = label_with_indicator(label, blank_control_runs(stop.indicator));
    table_.stopname.push_back(std::move(label));
    table_.stoptype.push_back(stop.stop_type);
    table_.indicator.push_back(stop.indicator);
    details_.atco_code.push_back(stop.atco_code);
    details_.naptan_code.push_back(stop.naptan_code);
    details_.landmark.push_back(stop.landmark);
    details_.administrative_area.push_back(stop.administrative_area);
    details_.status.push_back(stop.status);
    details_.coordinates_from_grid.push_back(stop.coordinates_from_grid);
    table_.stopcount = table_.capacity();
}

StopPointReadSummary read_stop_points_into(const std::string& path,
                                           const StopPointReadOptions& options, StopTable& table,
                                           StopDetails& details) {
    StopTableFiller filler(table, details);
    return read_stop_points(path, options, filler);
}

} // namespace corvane
