#include "mp/poi_type.h"

namespace corvane {

std::string trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

PoiTypeCheck check_poi_type(std::string_view trimmed) {
    // Beyond eight digits the value no longer fits the 32-bit conversion.
    if (trimmed.empty() || trimmed.size() > 8)
        return PoiTypeCheck::NotHex;
    bool zero = true;
    for (char c : trimmed) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex)
            return PoiTypeCheck::NotHex;
        zero = zero && c == '0';
    }
    return zero ? PoiTypeCheck::Zero : PoiTypeCheck::Valid;
}

std::string not_hex_type_message(std::string_view raw_text) {
    return "Invalid type:" + std::string(raw_text);
}

Result<std::string> poi_type(std::string_view box_text) {
    std::string type = trim_blanks(box_text);
    switch (check_poi_type(type)) {
    case PoiTypeCheck::NotHex:
        return Error{ErrorKind::InvalidArgument, not_hex_type_message(box_text)};
    case PoiTypeCheck::Zero:
        return Error{ErrorKind::Invalid, std::string(invalid_type_message)};
    case PoiTypeCheck::Valid:
        break;
    }
    return type;
}

} // namespace corvane
