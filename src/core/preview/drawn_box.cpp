/*
 * Turns a box of degrees into comma-separated text, rounding the south and west edges down and the
 * north and east edges up before they are printed.
 */
#include "preview/drawn_box.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace corvane {

namespace {

constexpr double steps = 1e5;

std::string fixed5(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
    std::string text(buffer, result.ptr);
    // Rounding up an edge of -0.000001 gives ceil(-0.1), a negative zero, which would print with
    // its sign.
    return text == "-0.00000" ? std::string("0.00000") : text;
}

double down(double value, double limit) {
    return std::max(std::floor(value * steps) / steps, -limit);
}

double up(double value, double limit) {
    return std::min(std::ceil(value * steps) / steps, limit);
}

} // namespace

std::string drawn_box_text(const GeoBox& box) {
    return fixed5(down(box.south, 90)) + ',' + fixed5(down(box.west, 180)) + ',' +
           fixed5(up(box.north, 90)) + ',' + fixed5(up(box.east, 180));
}

} // namespace corvane
