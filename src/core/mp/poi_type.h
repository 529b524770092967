#pragma once

#include "common/result.h"
// The type box takes its text trimmed of blanks, as the map ID box does.
#include "text/blanks.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

enum class PoiTypeCheck {
    Valid,
    Zero,
    NotHex,
    NotBuilt, // hexadecimal, but not a POI type mkgmap builds
};

// Whether a trimmed type text is a usable hexadecimal POI type.
PoiTypeCheck check_poi_type(std::string_view trimmed);

// Whether mkgmap builds a POI of this type (see poi_type.cpp for how this was found).
bool mkgmap_builds_poi_type(std::uint32_t type);

inline constexpr std::string_view invalid_type_message = "Invalid type.";
// "Invalid type:" followed by the box text exactly as typed.
std::string not_hex_type_message(std::string_view raw_text);
// The refusal of a type mkgmap does not build, naming the types it does.
std::string not_built_type_message(std::string_view trimmed);

// The POI type of the type box: its trimmed text, or the message that refuses it (kind
// Invalid for a zero type, InvalidArgument for a text that is not hexadecimal, OutOfRange for
// a type mkgmap does not build).
Result<std::string> poi_type(std::string_view box_text);

} // namespace corvane
