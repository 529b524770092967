#pragma once

#include "common/result.h"

#include <memory>
#include <string>
#include <string_view>

namespace corvane {

struct LonLatText {
    std::string longitude; // WGS 84 degrees, 6 decimals
    std::string latitude;
};

// Turns NaPTAN grid references into WGS 84 longitude and latitude with PROJ: GridType UKOS
// or none is the British National Grid (EPSG:27700), IrishOS the Irish Grid (EPSG:29902).
// The projections give a position for any easting and northing, so a negative or huge one
// lands in the ocean or on another continent: a position outside the grid's area of use (as
// PROJ gives it; for the Irish Grid that of EPSG:29903, which takes in Northern Ireland) is
// refused with ErrorKind::OutOfRange.
// The PROJ objects are made on first use and kept for the converter's life, so one converter
// serves a whole import.
class GridConverter {
  public:
    GridConverter();
    ~GridConverter();
    GridConverter(const GridConverter&) = delete;
    GridConverter& operator=(const GridConverter&) = delete;

    // Easting and northing in metres as written (blanks around them allowed).
    Result<LonLatText> to_lon_lat(std::string_view grid_type, std::string_view easting,
                                  std::string_view northing);

  private:
    struct Proj;
    std::unique_ptr<Proj> proj_;
};

} // namespace corvane
