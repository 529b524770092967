#pragma once

#include "common/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// The stops of the last import. Entries 1 to stopcount belong to the stop blocks of the file;
// entry 0 stays empty. Values are the texts found in the file; stopname holds the label.
struct StopTable {
    std::int32_t stopcount = 0;
    std::vector<std::string> stoplat;
    std::vector<std::string> stoplon;
    std::vector<std::string> stopname;

    // Empties the table and sizes it for stops 1 to n. A negative n is refused and leaves
    // the earlier contents in place.
    Status resize(std::int32_t n);
    std::int32_t capacity() const { return static_cast<std::int32_t>(stoplat.size()) - 1; }
};

} // namespace corvane
