#pragma once

#include <string>

namespace corvane {

// Numbers in the files Corvane reads and writes always have a decimal point, whatever
// locale the program runs in: the desktop session sets the user's (a German one uses a
// comma), and strtod follows it. (Numbers are written through <charconv>, which knows no
// locale; reading keeps strtod for its forms, blanks, signs, overflow and underflow, which
// the number rules here are built on.)

// strtod in the C locale.
double c_strtod(const std::string& text);

} // namespace corvane
