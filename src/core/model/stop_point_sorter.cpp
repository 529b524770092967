#include "model/stop_point_sorter.h"

#include "geo/grid_converter.h"
#include "model/region_filter.h"
#include "text/coordinate_value.h"

#include <utility>

namespace corvane {

void StopPointSorter::sort(StopPointRecord& stop) {
    ++counts_.read;
    const bool active = !stop.has_status || stop.status == "active";
    if (!active && !all_stops_)
        return leave_out(stop, LeftOutReason::Inactive, "Status \"" + stop.status + "\"");
    // A coordinate of blanks and control characters alone is none: the table would hold it
    // empty.
    if (trim_coordinate(stop.longitude).empty() || trim_coordinate(stop.latitude).empty()) {
        if (stop.easting.empty() || stop.northing.empty())
            return leave_out(stop, LeftOutReason::NoCoordinates,
                             "neither longitude and latitude nor easting and northing");
        auto converted = grid_.to_lon_lat(stop.grid_type, stop.easting, stop.northing);
        if (!converted)
            return leave_out(stop,
                             converted.error().kind == ErrorKind::OutOfRange
                                 ? LeftOutReason::OutsideGridArea
                                 : LeftOutReason::UnusableGridReference,
                             converted.error().message);
        stop.longitude = std::move(converted.value().longitude);
        stop.latitude = std::move(converted.value().latitude);
        stop.coordinates_from_grid = true;
    }
    if (outside_region(stop)) {
        ++counts_.outside_region;
        return;
    }
    if (stop.coordinates_from_grid)
        ++counts_.from_grid;
    ++counts_.kept;
    receiver_.kept(stop);
}

// The coordinates as the table would hold them, those from a grid reference included; a stop
// left out has those of the file, or none.
bool StopPointSorter::outside_region(const StopPointRecord& stop) const {
    return region_ != nullptr && region_->active() &&
           !region_->keeps({stop.administrative_area, stop.atco_code,
                            trim_coordinate(stop.latitude), trim_coordinate(stop.longitude)});
}

void StopPointSorter::leave_out(const StopPointRecord& stop, LeftOutReason reason,
                                const std::string& detail) {
    // A stop outside the region is not the user's concern, whatever else is wrong with it.
    if (outside_region(stop)) {
        ++counts_.outside_region;
        ++counts_.outside_region_left_out;
        return;
    }
    LeftOutStops& group = counts_.left_out[static_cast<std::size_t>(reason)];
    ++group.count;
    if (group.first_atco_codes.size() < left_out_examples)
        group.first_atco_codes.push_back(stop.atco_code);
    receiver_.left_out(stop, reason, detail);
}

} // namespace corvane
