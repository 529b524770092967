#pragma once

#include "common/result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// Classic number text: a blank for a non-negative sign or "-", then the digits; no zero
// before the point of a fraction (31 -> " 31", 0.13 -> " .13", -1 -> "-1").
std::string classic_number_text(long long value);
// Single-precision values show at most 7 significant digits.
std::string classic_number_text_single(float value);

// User number text: no sign blank, a zero before the given decimal separator, at most seven
// significant digits, no trailing zeros (0.13 -> "0.13").
std::string user_number_text(double value, char decimal_separator = '.');

// The number a text begins with. Blanks and tabs are ignored anywhere, "." is the decimal
// point, E or D start an exponent, &H and &O prefix hexadecimal and octal numbers, and a
// text that does not begin with a number gives 0.
double leading_number(std::string_view text);

// The nearest integer with halves to the even neighbour, or an overflow error.
Result<std::int16_t> round_to_int16(double value);
Result<std::int32_t> round_to_int32(double value);

} // namespace corvane
