#include "preview/kind_colour.h"

#include <array>

namespace corvane {

Rgb kind_colour(StopKind kind) {
    // Told apart by hue and lightness, so that the kinds stay distinct to most colour-blind
    // eyes as well; indexed by kind_index.
    static constexpr std::array<Rgb, 7> colours = {
        0xd1495b, // bus: red
        0x1f5fbf, // rail: blue
        0x8e44ad, // tram: purple
        0x0e9aa7, // ferry: teal
        0xf28c28, // air: orange
        0xc9b400, // taxi: yellow
        0x5d5d5d, // other: dark grey
    };
    return colours.at(kind_index(kind));
}

} // namespace corvane
