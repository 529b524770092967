#include "mp/poi_type.h"

#include "common/ascii.h"

namespace corvane {

// Found by having mkgmap (r4905, as Debian 12 ships it) build a map of stops of each type, and
// reading the points of some back: the one-byte types 01 to FF and TT00 for every kind TT; every
// subtype of 01xx, 2Fxx, 80xx and FFxx; subtypes 01, 02, 10, 1F, 20, 21, 30, 3F, 40, 41, 80
// and FF of every other kind; 00, 1F and 20 of every extended kind 1TTxx. A type outside these
// ends mkgmap's run with a MapFailedException and no map (0101, 2F20, 8040, 12345); one beyond
// 1FFFF is built as another type (20000 as 10000).
bool mkgmap_builds_poi_type(std::uint32_t type) {
    if (type == 0)
        return false;
    if (type <= 0xff)
        return true; // mkgmap reads TT as TT00
    if (type > 0x1ffff)
        return false;
    const std::uint32_t subtype = type & 0xff;
    if (type >= 0x10000)
        return subtype <= 0x1f;
    const std::uint32_t kind = type >> 8;
    if (kind <= 0x10) // cities, by size
        return subtype == 0;
    // Kinds 16 to 1D, 2A to 30 (the categories of a device's POI search) and 64 to 66 take
    // subtypes up to 1F; the others up to 3F.
    const bool searchable = (kind >= 0x16 && kind <= 0x1d) || (kind >= 0x2a && kind <= 0x30) ||
                            (kind >= 0x64 && kind <= 0x66);
    return subtype <= (searchable ? 0x1fu : 0x3fu);
}

PoiTypeCheck check_poi_type(std::string_view trimmed) {
    // Beyond eight digits the value no longer fits the 32-bit conversion.
    if (trimmed.empty() || trimmed.size() > 8)
        return PoiTypeCheck::NotHex;
    std::uint32_t value = 0;
    for (char c : trimmed) {
        const int digit = ascii_digit_value(c, 16);
        if (digit < 0)
            return PoiTypeCheck::NotHex;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    if (value == 0)
        return PoiTypeCheck::Zero;
    return mkgmap_builds_poi_type(value) ? PoiTypeCheck::Valid : PoiTypeCheck::NotBuilt;
}

std::string not_hex_type_message(std::string_view raw_text) {
    return "Invalid type:" + std::string(raw_text);
}

std::string not_built_type_message(std::string_view trimmed) {
    return "Invalid type: mkgmap builds no POI of type " + std::string(trimmed) +
           ". It builds 01 to FF, 0100 to 1000 ending in 00, 1100 to FFFF ending in 00 to 3F "
           "(00 to 1F for 16xx to 1Dxx, 2Axx to 30xx and 64xx to 66xx), and 10000 to 1FFFF "
           "ending in 00 to 1F.";
}

Result<std::string> poi_type(std::string_view box_text) {
    std::string type = trim_blanks(box_text);
    switch (check_poi_type(type)) {
    case PoiTypeCheck::NotHex:
        return Error{ErrorKind::InvalidArgument, not_hex_type_message(box_text)};
    case PoiTypeCheck::Zero:
        return Error{ErrorKind::Invalid, std::string(invalid_type_message)};
    case PoiTypeCheck::NotBuilt:
        return Error{ErrorKind::OutOfRange, not_built_type_message(type)};
    case PoiTypeCheck::Valid:
        break;
    }
    return type;
}

} // namespace corvane
