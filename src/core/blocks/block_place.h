#pragma once

#include "model/region_filter.h"

#include <string_view>

namespace corvane {

// What a region needs of a <Stop> block, taken out only when the region looks at it: the
// AtcoCode for area codes (block files have no AdministrativeAreaRef, so the code's first
// three characters stand for the area) and the coordinates for a box. The views point into
// the block.
StopPlace block_place(std::string_view block, const RegionFilter& region);

} // namespace corvane
