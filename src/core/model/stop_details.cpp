/*
 * Empties the detail columns and gives each its blank entry 0, so their indexes stay aligned.
 */
#include "model/stop_details.h"

namespace corvane {

void StopDetails::reset() {
    for (auto* column : {&atco_code, &naptan_code, &landmark, &administrative_area, &status}) {
        column->clear();
        column->push_back({});
    }
    coordinates_from_grid.assign(1, false);
}

} // namespace corvane
