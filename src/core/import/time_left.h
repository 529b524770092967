#pragma once

#include "common/result.h"

#include <optional>
#include <string>

namespace corvane {

struct TimeLeft {
    std::string text;             // "m:ss", or empty for a percentage of 0 or less
    std::optional<Error> failure; // an estimate beyond the 16-bit range of seconds
};

// The time left when percent of the work took elapsed_seconds.
TimeLeft time_left(double elapsed_seconds, double percent);

} // namespace corvane
