/*
 * Turns the raw bytes of a name into UTF-8 without control characters. Both entry points decode
 * the source encoding first and blank control runs last; only the one for ordinary text decodes
 * entities in between. Two cheap scans let common names skip the work.
 */
#include "text/name_value.h"

#include "text/utf8.h"
#include "text/xml_text.h"

namespace corvane {

bool is_control_character(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

namespace {
// May say yes too often: 0xC2 also leads harmless characters such as U+00A0, and then the full
// pass simply copies them.
bool has_control_byte(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // 0xC2 leads the two-byte form of every C1 control
        if (byte < 0x20 || byte == 0x7F || byte == 0xC2)
            return true;
    }
    return false;
}
} // namespace

std::string blank_control_runs(std::string_view utf8) {
    if (!has_control_byte(utf8))
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    bool in_run = false;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = read_utf8(utf8, at);
        // A byte that is no well-formed UTF-8 has length 0; counting it as 1 copies it unchanged
        // and keeps the loop moving.
        const std::size_t length = c.length == 0 ? 1 : c.length;
        if (c.length != 0 && is_control_character(c.code_point)) {
            // Only the first control of a run writes a blank: "a\r\nb" becomes "a b".
            if (!in_run)
                out.push_back(' ');
            in_run = true;
        } else {
            out.append(utf8.substr(at, length));
            in_run = false;
        }
        at += length;
    }
    return out;
}

namespace {
// Nearly every name of an export: printable ASCII without "&", which all steps keep as it is.
bool is_plain_name(std::string_view raw) {
    // A byte from 0x80 up fails one of the two comparisons whether char is signed or not.
    for (const char c : raw)
        if (c < 0x20 || c >= 0x7F || c == '&')
            return false;
    return true;
}
} // namespace

std::string name_value(std::string_view raw, SourceEncoding encoding) {
    if (is_plain_name(raw))
        return std::string(raw);
    // Entities are decoded before the blanking, so a line break written as "&#10;" is caught too.
    return blank_control_runs(decode_entities(decode_source_text(raw, encoding)));
}

std::string name_value_from_cdata(std::string_view raw, SourceEncoding encoding) {
    return blank_control_runs(decode_source_text(raw, encoding));
}

} // namespace corvane
