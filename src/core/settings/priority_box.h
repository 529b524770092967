#pragma once

#include "common/result.h"

#include <cstdint>
#include <string_view>

namespace corvane {

// The draw priority box read once: the number its text begins with, and that number as a
// draw priority (rounded to a 16-bit integer, or the overflow that stops it).
struct PriorityBox {
    double number = 0;
    Result<std::int16_t> drawprio = std::int16_t{0};
};

PriorityBox read_priority_box(std::string_view text);

} // namespace corvane
