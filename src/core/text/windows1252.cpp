/*
 * Maps Windows-1252 bytes to characters and back. Outside 0x80 to 0x9F a byte and its code point
 * are the same number, so both directions need one table for that range alone.
 */
#include "text/windows1252.h"

#include <cstddef>

namespace corvane {

namespace {
// Bytes 0x80 to 0x9F; the undefined ones hold their own value.
constexpr char32_t high_punctuation[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr bool is_undefined_byte(std::size_t i) {
    // Index 1 holds 0x0081, which is 0x80 + 1, so the reverse search passes over it and U+0081
    // gives -1.
    return high_punctuation[i] == static_cast<char32_t>(0x80 + i);
}
} // namespace

char32_t windows1252_code_point(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return high_punctuation[byte - 0x80];
    return byte;
}

int windows1252_byte(char32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
        return static_cast<int>(code_point);
    for (std::size_t i = 0; i < 32; ++i)
        if (high_punctuation[i] == code_point && !is_undefined_byte(i))
            return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace corvane
