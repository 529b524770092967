/*
 * Extrapolates the time left from the share of work done and writes it as minutes and seconds.
 */
#include "numtext/time_left.h"

#include "numtext/number_text.h"

#include <cmath>
#include <cstdio>

namespace corvane {

TimeLeft time_left(double elapsed_seconds, double percent) {
    TimeLeft result;
    // Negated so that a NaN percentage returns here too.
    if (!(percent > 0))
        return result;
    // 30 seconds for 25 percent give 30 / 25 * 75 = 90, shown as "1:30".
    auto estimate = round_to_int16(elapsed_seconds / percent * (100 - percent));
    if (!estimate) {
        result.text = unknown_time_left;
        return result;
    }
    std::int16_t seconds = estimate.value();
    if (percent <= 70 && seconds < 1)
        seconds = 1;
    result.text = minutes_seconds_text(seconds);
    return result;
}

std::string minutes_seconds_text(long seconds) {
    const long remainder = seconds % 60;
    const auto minutes = static_cast<long>(std::floor(static_cast<double>(seconds) / 60.0));
    char text[48];
    std::snprintf(text, sizeof text, "%ld:%s%ld", minutes, remainder < 10 ? "0" : "", remainder);
    return text;
}

} // namespace corvane
