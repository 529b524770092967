/*
 * Stores one decoded stop in the parallel columns of the tables, either over an existing entry or
 * as a new last one, and adds its details when it has them.
 */
#include "model/stop_record.h"

#include <utility>

namespace corvane {

void put_stop(StopTable& table, StopDetails& details, std::int32_t i, StopRecord& stop) {
    const auto index = static_cast<std::size_t>(i);
    // The size of stoplat decides for all three columns, so they must keep equal lengths.
    if (index < table.stoplat.size()) {
        table.stoplat[index] = std::move(stop.lat);
        table.stoplon[index] = std::move(stop.lon);
        table.stopname[index] = std::move(stop.label);
    } else {
        table.stoplat.push_back(std::move(stop.lat));
        table.stoplon.push_back(std::move(stop.lon));
        table.stopname.push_back(std::move(stop.label));
    }
    if (!stop.has_details)
        return;
    // The detail texts are views into the reader's copy, so a new string is built from each
    // instead of moving one.
    table.stoptype.emplace_back(stop.stop_type);
    table.indicator.emplace_back(stop.indicator);
    details.atco_code.push_back(stop.atco_code);
    details.naptan_code.push_back(stop.naptan_code);
    details.landmark.push_back(stop.landmark);
    details.administrative_area.push_back(stop.administrative_area);
    details.status.push_back(stop.status);
    details.coordinates_from_grid.push_back(stop.coordinates_from_grid);
}

} // namespace corvane
