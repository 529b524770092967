/*
 * Builds count texts digit by digit from the right, then turns them round.
 */
#include "numtext/count_text.h"

namespace corvane {

std::string grouped_count_text(std::int64_t count) {
    // The magnitude as unsigned, so that the lowest value has one too.
    const bool negative = count < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::string reversed;
    int digits = 0;
    do {
        // The comma goes in only once another digit follows a full group: 19500 builds "005,91",
        // and 500 gets no comma.
        if (digits > 0 && digits % 3 == 0)
            reversed += ',';
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (negative)
        reversed += '-';
    return {reversed.rbegin(), reversed.rend()};
}

std::string stops_text(std::int64_t count) {
    // Only exactly 1 is singular, so 0 gives "0 stops".
    return grouped_count_text(count) + (count == 1 ? " stop" : " stops");
}

} // namespace corvane
