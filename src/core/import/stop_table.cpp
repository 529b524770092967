/*
 * Clears the text columns and resizes them together, one slot larger than the count: n = 3 gives
 * four empty strings each. stopcount is left to the caller.
 */
#include "import/stop_table.h"

namespace corvane {

Status StopTable::resize(std::int32_t n) {
    if (n < 0)
        return Error{ErrorKind::InvalidArgument,
                     "The file holds no text, so there is no stop table to fill."};
    const auto size = static_cast<std::size_t>(n) + 1;
    for (auto* column : {&stoplon, &stoplat, &stopname}) {
        column->clear();
        column->resize(size);
    }
    return {};
}

} // namespace corvane
