#pragma once

#include "common/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A box of latitude and longitude in degrees; its edges belong to it.
struct GeoBox {
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;
    bool operator==(const GeoBox&) const = default;
};

// What the region looks at in a stop, as the reader has it before the stop enters the table.
struct StopPlace {
    std::string_view area_ref;  // AdministrativeAreaRef; empty when the file has none
    std::string_view atco_code; // AtcoCode; its first three characters stand for the area
    std::string_view lat;       // the coordinate texts as the file holds them
    std::string_view lon;
};

// The stops a user wants: those of some administrative areas, those inside a box, or those
// that are both. Without codes and box (the start) it keeps every stop.
class RegionFilter {
  public:
    // "CODE[,CODE...]": each code trimmed of blanks, compared without regard to case; an
    // empty text clears the codes. A list with an empty code in it is refused.
    Status set_area_codes(std::string_view text);
    // "SOUTH,WEST,NORTH,EAST" in decimal degrees; an empty text clears the box. A box whose
    // south lies north of its north, or whose west lies east of its east, is refused.
    Status set_box(std::string_view text);

    bool active() const { return !area_codes_.empty() || box_; }
    bool by_area() const { return !area_codes_.empty(); }
    const std::vector<std::string>& area_codes() const { return area_codes_; } // upper case
    const std::optional<GeoBox>& box() const { return box_; }

    // The texts as the user gives them back: "010,020" and "51.2,-0.5,51.7,0.3".
    std::string area_text() const;
    std::string box_text() const;
    // "area 010,020; box 51.2,-0.5,51.7,0.3": what the window title shows.
    std::string description() const;

    // Whether the stop belongs to the region. The area is the AdministrativeAreaRef, or when
    // there is none the first three characters of the AtcoCode; a stop with neither is
    // outside any list of codes. A stop without usable coordinates is outside any box.
    bool keeps(const StopPlace& stop) const;

    bool operator==(const RegionFilter&) const = default;

  private:
    bool area_matches(std::string_view area) const;

    std::vector<std::string> area_codes_;
    std::optional<GeoBox> box_;
    std::string box_text_;
};

// "N stops outside the region were left out.", or "1 stop ... was ..." for one.
std::string outside_region_message(std::int32_t left_out);

} // namespace corvane
