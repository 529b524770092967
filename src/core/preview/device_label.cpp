#include "preview/device_label.h"

#include "common/ascii.h"
#include "text/utf8.h"
#include "text/windows1252.h"
#include "text/windows1252_label.h"

#include <array>

namespace corvane {

namespace {

// What mkgmap's default labels (no --code-page, no --lower-case) make of each byte of
// Windows-1252's upper half, as read back from maps that Debian 12's mkgmap (r4905) built of
// every such character: letters without their accents, the rest spelt out in ASCII or
// dropped. The five bytes Windows-1252 leaves out never reach a label.
constexpr std::array<std::string_view, 128> upper_half = {
    "EU",  "?",   ",",  "F",  ",,",  "...", "+",   "++", // 80
    "^",   "%0",  "S",  "<",  "OE",  "?",   "Z",   "?",  // 88
    "?",   "'",   "'",  "\"", "\"",  "*",   "-",   "--", // 90
    "",    "?",   "S",  ">",  "OE",  "?",   "Z",   "Y",  // 98
    "#",   "!",   "C/", "PS", "?",   "Y=",  "",    "SS", // A0
    "\"",  "(C)", "A",  "<<", "!",   "?",   "(R)", "-",  // A8
    "DEG", "+-",  "2",  "3",  "'",   "U",   "P",   "*",  // B0
    ",",   "1",   "O",  ">>", "1/4", "1/2", "3/4", "?",  // B8
    "A",   "A",   "A",  "A",  "A",   "A",   "AE",  "C",  // C0
    "E",   "E",   "E",  "E",  "I",   "I",   "I",   "I",  // C8
    "D",   "N",   "O",  "O",  "O",   "O",   "O",   "X",  // D0
    "O",   "U",   "U",  "U",  "U",   "U",   "TH",  "SS", // D8
    "A",   "A",   "A",  "A",  "A",   "A",   "AE",  "C",  // E0
    "E",   "E",   "E",  "E",  "I",   "I",   "I",   "I",  // E8
    "D",   "N",   "O",  "O",  "O",   "O",   "O",   "/",  // F0
    "O",   "U",   "U",  "U",  "U",   "Y",   "TH",  "Y",  // F8
};

// The ASCII characters those labels drop; every other one shows, letters in upper case.
constexpr bool dropped(char c) {
    return c == '`' || c == '{' || c == '|' || c == '}' || c == '~';
}

} // namespace

std::string device_label(std::string_view label, bool mixed_case) {
    const std::string bytes = windows1252_label(label);
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (mixed_case)
            append_utf8(out, windows1252_code_point(byte));
        else if (byte >= 0x80)
            out.append(upper_half[byte - 0x80]);
        else if (!dropped(c))
            out.push_back(ascii_upper(c));
    }
    return out;
}

} // namespace corvane
