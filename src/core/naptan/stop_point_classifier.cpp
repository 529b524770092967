/*
 * Sorts each stop into kept, left out or outside the region, checking status first, then
 * coordinates, then region. A grid reference is converted in the record itself, so the region
 * check and the sink both see the result. Each of the three ways out returns true and the reading
 * goes on; only an exception ends it, and sink_failed_ then turns away later stops.
 */
#include "naptan/stop_point_classifier.h"

#include "model/region_filter.h"
#include "text/coordinate_value.h"

namespace corvane {

bool StopPointClassifier::stop_point(StopPointRecord& stop) {
    if (sink_failed_)
        return false;
    ++summary_.read;
    // The parser calls this from a libxml2 callback, and an exception must not unwind through that
    // C code. Whatever is thrown in here, by the conversion as well as the sink, becomes a false
    // return.
    try {
        // A stop without the attribute passes as active, but one with an empty Status does not.
        if (stop.has_status && stop.status != "active" && !options_.all_stops)
            return leave_out(stop, LeftOutReason::Inactive, "Status \"" + stop.status + "\"");
        if (stop.longitude.empty() || stop.latitude.empty()) {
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
            ++summary_.outside_region;
            return true;
        }
        if (stop.coordinates_from_grid)
            ++summary_.from_grid;
        ++summary_.kept;
        sink_.stop(stop);
        return true;
    } catch (...) {
        sink_failed_ = true;
        return false;
    }
}

// The coordinates as the table would hold them, those from a grid reference included; a stop
// left out has those of the file, or none.
bool StopPointClassifier::outside_region(const StopPointRecord& stop) const {
    const RegionFilter* region = options_.region;
    return region != nullptr && region->active() &&
           !region->keeps({stop.administrative_area, stop.atco_code, trim_coordinate(stop.latitude),
                           trim_coordinate(stop.longitude)});
}

bool StopPointClassifier::leave_out(const StopPointRecord& stop, LeftOutReason reason,
                                    const std::string& detail) {
    // A stop outside the region is not the user's concern, whatever else is wrong with it.
    if (outside_region(stop)) {
        ++summary_.outside_region;
        // A part of outside_region, not a further group: unless something throws, read equals kept
        // plus outside_region plus the left_out counts.
        ++summary_.outside_region_left_out;
        return true;
    }
    LeftOutStops& group = summary_.left_out[static_cast<std::size_t>(reason)];
    ++group.count;
    if (group.first_atco_codes.size() < left_out_examples)
        group.first_atco_codes.push_back(stop.atco_code);
    sink_.left_out(stop, reason, detail);
    return true;
}

} // namespace corvane
