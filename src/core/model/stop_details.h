#pragma once

#include "model/text_column.h"

#include <cstddef>
#include <vector>

namespace corvane {

// What a StopPoint says beyond the stop table's columns, indexed like the table (entry 0
// stays empty). The stop type and the indicator are the table's own stoptype and indicator
// columns.
struct StopDetails {
    TextColumn atco_code;
    TextColumn naptan_code;
    TextColumn landmark;
    TextColumn administrative_area;
    TextColumn status;
    std::vector<bool> coordinates_from_grid;

    void reset(); // entry 0 only
    std::size_t size() const { return atco_code.size(); }
};

} // namespace corvane
