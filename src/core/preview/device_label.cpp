#include "preview/device_label.h"

#include "common/ascii.h"
#include "text/utf8.h"
#include "text/windows1252.h"
#include "text/windows1252_label.h"

namespace corvane {

namespace {

// The letters of Windows-1252's upper half without their accents, from 0xC0 on; ligatures and
// letters with no single base letter give two.
constexpr std::string_view latin_bases[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y"};

// The other bytes of the upper half that stand for letters or for quotes and dashes.
std::string_view plain_form(unsigned char byte) {
    switch (byte) {
    case 0x8A:
        return "S";
    case 0x8C:
        return "OE";
    case 0x8E:
        return "Z";
    case 0x9A:
        return "s";
    case 0x9C:
        return "oe";
    case 0x9E:
        return "z";
    case 0x9F:
        return "Y";
    case 0x91:
    case 0x92:
        return "'";
    case 0x93:
    case 0x94:
        return "\"";
    case 0x96:
    case 0x97:
        return "-";
    default:
        return {};
    }
}

} // namespace

std::string device_label(std::string_view label, bool mixed_case) {
    const std::string bytes = windows1252_label(label);
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (mixed_case) {
            append_utf8(out, windows1252_code_point(byte));
        } else if (byte < 0x80) {
            out.push_back(ascii_upper(c));
        } else {
            const std::string_view plain =
                byte >= 0xC0 ? latin_bases[byte - 0xC0] : plain_form(byte);
            for (const char p : plain)
                out.push_back(ascii_upper(p));
        }
    }
    return out;
}

} // namespace corvane
