#pragma once

#include <string>
#include <string_view>

namespace corvane {

// A stop's label as the device shows it, in UTF-8: the table's label (the label rule, with the
// indicator when the import added it) as the map source writes it in Windows-1252
// (windows1252_label), and then, unless mkgmap keeps the letter case (mixed-case labels),
// as mkgmap's default labels show it: upper case, the accents dropped ("Café" gives "CAFE",
// "Straße" "STRASSE").
std::string device_label(std::string_view label, bool mixed_case);

} // namespace corvane
