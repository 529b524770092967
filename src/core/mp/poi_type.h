#pragma once

#include "common/result.h"

#include <string>
#include <string_view>

namespace corvane {

// The type box text without leading and trailing blanks.
std::string trim_blanks(std::string_view text);

enum class PoiTypeCheck { Valid, Zero, NotHex };

// Whether a trimmed type text is a usable hexadecimal POI type.
PoiTypeCheck check_poi_type(std::string_view trimmed);

inline constexpr std::string_view invalid_type_message = "Invalid type.";
// "Invalid type:" followed by the box text exactly as typed.
std::string not_hex_type_message(std::string_view raw_text);

// The POI type of the type box: its trimmed text, or the message that refuses it (kind
// Invalid for a zero type, InvalidArgument for a text that is not hexadecimal).
Result<std::string> poi_type(std::string_view box_text);

} // namespace corvane
