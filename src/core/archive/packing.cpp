#include "archive/packing.h"

namespace corvane {

Packing packing_of(std::string_view first_bytes) {
    using namespace std::string_view_literals;
    // A zip file starts with a member's local header, or with the end record when it is
    // empty; one written to a stream may start with the marker of a spanned archive.
    for (const std::string_view zip : {"PK\x03\x04"sv, "PK\x05\x06"sv, "PK\x07\x08"sv})
        if (first_bytes.starts_with(zip))
            return Packing::Zip;
    if (first_bytes.starts_with("\x1F\x8B"sv))
        return Packing::Gzip;
    if (first_bytes.starts_with("\xFD"
                                "7zXZ\x00"sv))
        return Packing::Xz;
    // "BZh" and the block size, 1 to 9 hundred kilobytes.
    if (first_bytes.size() >= 4 && first_bytes.starts_with("BZh"sv) && first_bytes[3] >= '1' &&
        first_bytes[3] <= '9')
        return Packing::Bzip2;
    return Packing::None;
}

} // namespace corvane
