#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// Appends the UTF-8 form of a Unicode scalar value (not a surrogate, at most U+10FFFF).
void append_utf8(std::string& out, char32_t code_point);

// One character read from UTF-8 text.
struct Utf8Char {
    char32_t code_point = 0;
    std::size_t length = 0; // 0: the byte at the position does not start a well-formed sequence
};

// The well-formed UTF-8 sequence that starts at text[at] (shortest form, no surrogates, at
// most U+10FFFF), or length 0. at < text.size().
Utf8Char read_utf8(std::string_view text, std::size_t at);

// The bytes at the end of text that begin a UTF-8 sequence text does not finish (0 to 3):
// text read piece by piece is decoded the same when they wait for the next piece.
std::size_t unfinished_utf8_end(std::string_view text);

// True when every byte is below 0x80; tests eight bytes at a time.
bool is_ascii(std::string_view text);

// True when the whole text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

} // namespace corvane
