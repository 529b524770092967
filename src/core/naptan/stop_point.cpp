#include "naptan/stop_point.h"

namespace corvane {

void StopPointRecord::clear() {
    // Cleared rather than replaced, so each field keeps its memory from one stop to the next.
    for (std::string* field :
         {&atco_code, &naptan_code, &common_name, &street, &indicator, &landmark, &stop_type,
          &administrative_area, &status, &longitude, &latitude, &grid_type, &easting, &northing})
        field->clear();
    has_status = false;
    coordinates_from_grid = false;
}

} // namespace corvane
