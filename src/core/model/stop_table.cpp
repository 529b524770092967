/*
 * Sizes the columns of the stop table and cuts them back. Stops are numbered from 1, so a column
 * for n stops has n + 1 entries.
 */
#include "model/stop_table.h"

#include <algorithm>

namespace corvane {

Status StopTable::resize(std::int32_t n, Details details) {
    if (n < 0)
        return Error{ErrorKind::InvalidArgument,
                     "The file holds no text, so there is no stop table to fill."};
    // The 1 is added after the conversion, so the largest n does not overflow.
    const auto size = static_cast<std::size_t>(n) + 1;
    for (auto* column : {&stoplon, &stoplat, &stopname}) {
        // Without the clear, resize would keep the texts of earlier stops.
        column->clear();
        column->resize(size);
    }
    for (auto* column : {&stoptype, &indicator}) {
        column->clear();
        if (details == Details::StopPoint)
            column->resize(size);
    }
    return {};
}

void StopTable::keep_first(std::int32_t n) {
    const auto size = static_cast<std::size_t>(std::max(n, 0)) + 1;
    // A shorter column, such as a stoptype without entries, is not grown.
    for (auto* column : {&stoplon, &stoplat, &stopname, &stoptype, &indicator})
        if (column->size() > size)
            column->resize(size);
    stopcount = std::min(stopcount, n);
}

} // namespace corvane
