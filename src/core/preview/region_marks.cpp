/*
 * Runs the region's rule over each stop of the table and records the ones it rejects, working on a
 * copy of the filter so that the caller's stays unchanged.
 */
#include "preview/region_marks.h"

#include <algorithm>

namespace corvane {

RegionMarks mark_outside(const StopTable& table, const StopDetails& details,
                         const RegionFilter& region) {
    RegionMarks marks;
    if (!region.active())
        return marks;
    const std::int32_t stops = std::max(0, std::min(table.stopcount, table.capacity()));
    marks.outside.assign(static_cast<std::size_t>(stops) + 1, false);
    // Details that do not reach the last stop are not read at all; the area codes are then cleared
    // from the copy.
    const bool with_areas = details.size() > static_cast<std::size_t>(stops);
    RegionFilter rule = region;
    if (!with_areas)
        (void)rule.set_area_codes("");
    // A region of area codes alone may have no rule left here, and then no stop is marked.
    if (!rule.active())
        return marks;
    for (std::int32_t stop = 1; stop <= stops; ++stop) {
        const auto entry = static_cast<std::size_t>(stop);
        StopPlace place;
        place.lat = table.stoplat[entry];
        place.lon = table.stoplon[entry];
        if (with_areas) {
            place.area_ref = details.administrative_area[entry];
            place.atco_code = details.atco_code[entry];
        }
        if (!rule.keeps(place)) {
            marks.outside[entry] = true;
            ++marks.outside_count;
        }
    }
    return marks;
}

} // namespace corvane
