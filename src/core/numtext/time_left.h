#pragma once

#include <string>

namespace corvane {

struct TimeLeft {
    std::string text; // "m:ss"; empty for a percentage of 0 or less
};

inline constexpr const char* unknown_time_left = "--:--";

// The time left when percent of the work took elapsed_seconds. An estimate beyond the 16-bit
// range of seconds (or one that is not a number) shows as unknown_time_left: a progress
// display must never stop the work it shows.
TimeLeft time_left(double elapsed_seconds, double percent);

// "m:ss": the minutes (as many digits as they need), a colon and two digits of seconds.
std::string minutes_seconds_text(long seconds);

} // namespace corvane
