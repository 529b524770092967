#pragma once

#include <string>

namespace corvane {

// Numbers in the files Corvane reads and writes always have a decimal point, whatever
// locale the program runs in: the desktop session sets the user's (a German one uses a
// comma), and strtod and printf follow it.

// strtod in the C locale.
double c_strtod(const std::string& text);

// snprintf of one double in the C locale.
std::string c_format(const char* format, int precision, double value);

} // namespace corvane
