#pragma once

#include "model/stop_kind.h"

#include <cstdint>

namespace corvane {

// Colours as 0xRRGGBB.
using Rgb = std::uint32_t;

// The colour a kind's stops are drawn in, and in the legend.
Rgb kind_colour(StopKind kind);

inline constexpr Rgb preview_background = 0xf4f3ee;
// Stops outside the region.
inline constexpr Rgb outside_colour = 0xc4c4c4;

// The order the kinds are drawn in: the many bus stops first, so that the few stations,
// piers and airports lie on top of them.
inline constexpr std::array<StopKind, 7> kind_drawing_order = {
    StopKind::Bus,  StopKind::Other, StopKind::Taxi, StopKind::Tram,
    StopKind::Rail, StopKind::Ferry, StopKind::Air};

} // namespace corvane
