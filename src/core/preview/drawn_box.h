#pragma once

#include "model/region_filter.h"

#include <string>

namespace corvane {

// The text RegionFilter::set_box takes for a box drawn on the preview: "S,W,N,E" with five
// decimals (about a metre), each edge rounded outwards so that the box keeps every stop drawn
// inside it; latitudes stay within -90..90 and longitudes within -180..180.
std::string drawn_box_text(const GeoBox& box);

} // namespace corvane
