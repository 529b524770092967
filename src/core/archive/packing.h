#pragma once

#include <cstddef>
#include <string_view>

namespace corvane {

// How a file's bytes are packed, told by its first bytes and never by its name.
enum class Packing {
    None, // the bytes are the export's own
    Zip,
    Gzip,
    Xz,
    Bzip2,
};

// The first bytes that tell every packing apart.
inline constexpr std::size_t packing_magic_size = 6;

Packing packing_of(std::string_view first_bytes);

} // namespace corvane
