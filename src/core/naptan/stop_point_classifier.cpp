#include "naptan/stop_point_classifier.h"

namespace corvane {

bool StopPointClassifier::stop_point(StopPointRecord& stop) {
    if (sink_failed_)
        return false;
    ++summary_.read;
    try {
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
            ++summary_.from_grid;
        }
        ++summary_.kept;
        sink_.stop(stop);
        return true;
    } catch (...) {
        sink_failed_ = true;
        return false;
    }
}

bool StopPointClassifier::leave_out(const StopPointRecord& stop, LeftOutReason reason,
                                    const std::string& detail) {
    LeftOutStops& group = summary_.left_out[static_cast<std::size_t>(reason)];
    ++group.count;
    if (group.first_atco_codes.size() < left_out_examples)
        group.first_atco_codes.push_back(stop.atco_code);
    sink_.left_out(stop, reason, detail);
    return true;
}

} // namespace corvane
