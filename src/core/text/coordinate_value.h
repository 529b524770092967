#pragma once

#include "common/result.h"

#include <optional>
#include <string_view>

namespace corvane {

// True for a number mkgmap takes as a coordinate: blanks around it, a sign, digits with an
// optional decimal point and an optional exponent.
bool is_decimal_coordinate(std::string_view text);

enum class CoordinateAxis { Latitude, Longitude };

// The value without the blanks and control characters (bytes 0x00 to 0x20 and 0x7F) on either
// side: a pretty-printed "<Lat>\n  51.5\n</Lat>" gives "51.5".
std::string_view trim_coordinate(std::string_view text);

// True when text is a number that mkgmap reads (see is_decimal_coordinate), finite and within
// -90..90 for a latitude or -180..180 for a longitude. Independent of the locale.
bool is_coordinate_in_range(std::string_view text, CoordinateAxis axis);

// The value in degrees of a text is_coordinate_in_range accepts, read as the map source's
// reader reads it (strtod in the C locale); none for any other text.
std::optional<double> coordinate_degrees(std::string_view text, CoordinateAxis axis);

// The same as a check with the text the import reports, e.g.
// "Latitude \"95\" is not a number between -90 and 90".
Status check_coordinate(std::string_view text, CoordinateAxis axis);

} // namespace corvane
