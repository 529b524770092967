/*
 * Turns UTF-8 text into Windows-1252 bytes, appended to what out already holds. Plain printable
 * ASCII is copied whole; other text is decoded character by character. Each character is tried
 * against the code page first, then against the fold table.
 */
#include "text/windows1252_label.h"

#include "text/fold_table.h"
#include "text/name_value.h"
#include "text/utf8.h"
#include "text/windows1252.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr char no_stand_in = '?';

bool is_plain_printable_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

void append_stand_in(std::string& out, char32_t code_point) {
    const fold::Entry* end = fold::entries + fold::entry_count;
    // The binary search needs fold::entries in ascending order of code_point. An entry with an
    // empty text adds nothing, unlike a missing one.
    const fold::Entry* hit =
        std::lower_bound(fold::entries, end, code_point,
                         [](const fold::Entry& entry, char32_t c) { return entry.code_point < c; });
    if (hit != end && hit->code_point == code_point)
        out.append(hit->text);
    else
        out.push_back(no_stand_in);
}

} // namespace

void append_windows1252_label(std::string& out, std::string_view utf8) {
    if (is_plain_printable_ascii(utf8)) {
        out.append(utf8);
        return;
    }
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = read_utf8(utf8, at);
        if (c.length == 0) {
            out.push_back(no_stand_in);
            ++at;
            continue;
        }
        at += c.length;
        // Must come before the code page lookup, which would give a tab back as byte 9.
        if (is_control_character(c.code_point)) {
            out.push_back(no_stand_in);
            continue;
        }
        const int byte = windows1252_byte(c.code_point);
        if (byte >= 0)
            out.push_back(static_cast<char>(static_cast<unsigned char>(byte)));
        else
            append_stand_in(out, c.code_point);
    }
}

std::string windows1252_label(std::string_view utf8) {
    std::string out;
    append_windows1252_label(out, utf8);
    return out;
}

} // namespace corvane
