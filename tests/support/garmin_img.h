#pragma once

#include <string>

namespace corvane::test_support {

// The first sector of a Garmin IMG as mkgmap writes it, reduced to what tells one apart:
// "DSKIMG" at 0x10 and "GARMIN" at 0x41, each ended by a zero byte, no XOR mask. A stand-in
// compiler writes this for a map that is to count as built.
inline std::string garmin_img() {
    std::string sector(512, '\0');
    sector.replace(0x10, 6, "DSKIMG");
    sector.replace(0x41, 6, "GARMIN");
    return sector;
}

} // namespace corvane::test_support
