/*
 * Writes code points as UTF-8 and reads them back strictly. read_utf8 holds the rules of a
 * well-formed sequence, and is_valid_utf8 walks a text with it, stepping by the length it returns.
 * unfinished_utf8_end looks only at lead and continuation bits near the end of a text, to find
 * where a piece was cut. The functions share no state.
 */
#include "text/utf8.h"

#include <cstdint>
#include <cstring>

namespace corvane {

void append_utf8(std::string& out, char32_t code_point) {
    const auto c = static_cast<std::uint32_t>(code_point);
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // For example U+20AC: 0x20AC >> 12 is 2 and gives E2, the middle six bits are 2 and give
        // 82, the last six are 0x2C and give AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

Utf8Char read_utf8(std::string_view text, std::size_t at) {
    // Past the end this gives 0, which is in no continuation range, so a sequence cut short fails
    // the range check below without a test of its own.
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // range of the second byte
    char32_t value = 0;
    // C0 and C1 are left to the last branch: they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned b = byte(i);
        // Only the second byte has a narrowed range. E0 9F BF is refused here: it would give
        // U+07FF, which fits in two bytes.
        const bool in_range = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!in_range)
            return {};
        value = (value << 6) | (b & 0x3F);
    }
    return {value, length};
}

bool is_ascii(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        // Copied because p need not be aligned for a 64-bit read; the mask is the same in either
        // byte order.
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080u)
            return false;
    }
    for (; n > 0; ++p, --n)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = read_utf8(text, at);
        if (c.length == 0)
            return false;
        at += c.length;
    }
    return true;
}

std::size_t unfinished_utf8_end(std::string_view text) {
    // A text ending in E2 82 passes over 82, finds a lead of length 3 at back 2 and returns 2;
    // with AC added, back is 3 and the result 0.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead comes before it
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    // Either the text is used up, or its last three bytes are continuations, and even a four-byte
    // sequence is complete by then.
    return 0;
}

} // namespace corvane
