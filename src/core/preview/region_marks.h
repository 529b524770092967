#pragma once

#include "model/region_filter.h"
#include "model/stop_details.h"
#include "model/stop_table.h"

#include <cstdint>
#include <vector>

namespace corvane {

// The stops of the table that the region would leave out, as the preview greys them:
// outside[stop] for stops 1 to stopcount (entry 0 stays false). The region's own rule
// decides (RegionFilter::keeps), with the AdministrativeAreaRef and AtcoCode of a StopPoint
// document's details; the table of a block file keeps neither, so there only the box counts.
struct RegionMarks {
    std::vector<bool> outside;
    std::int32_t outside_count = 0;
};

RegionMarks mark_outside(const StopTable& table, const StopDetails& details,
                         const RegionFilter& region);

} // namespace corvane
