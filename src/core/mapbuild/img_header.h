#pragma once

#include <string>

namespace corvane {

// True when the file at the path begins as a Garmin IMG does: "DSKIMG" at 0x10 and "GARMIN"
// at 0x41 of its header, each ended by a zero byte, read through the XOR byte at offset 0
// (zero in the maps mkgmap writes). A compiler that ends well after writing an empty or
// cut-off file has not built a map, and a device would not show it.
bool is_garmin_img(const std::string& path);

} // namespace corvane
