// Runs a fuzzed value through the text decoding of field values and the Windows-1252 label
// output, checking what the map source relies on: well-formed UTF-8 in the stop table, no
// control character in a name and no byte below 0x20 in a label.

#include "blocks/stop_blocks.h"
#include "fuzz_require.h"
#include "text/coordinate_value.h"
#include "text/name_value.h"
#include "text/source_encoding.h"
#include "text/utf8.h"
#include "text/windows1252.h"
#include "text/windows1252_label.h"
#include "text/xml_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace corvane;

namespace {

using fuzz::require;

// Walks the text one character at a time by the length read_utf8 reports, so that a control
// character is judged by its code point and not by single bytes.
bool has_control_character(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = read_utf8(utf8, at);
        // A zero length would leave the offset where it is and the loop would not end, so this
        // test has to come before the step.
        if (c.length == 0)
            return true; // not UTF-8 at all: counts as a fault as well
        if (is_control_character(c.code_point))
            return true;
        at += c.length;
    }
    return false;
}

// Counts characters, not bytes: C3 A9 is two bytes but counts as one. It has no stop for a zero
// length, so the text must already have passed is_valid_utf8, as it has in check_decoding.
std::size_t code_point_count(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count)
        at += read_utf8(utf8, at).length;
    return count;
}

// True when each character has a byte in Windows-1252 and none is a control character; empty text
// passes. Only then can check_label expect the label to read back unchanged.
bool only_code_page_characters(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = read_utf8(utf8, at);
        if (is_control_character(c.code_point) || windows1252_byte(c.code_point) < 0)
            return false;
        at += c.length;
    }
    return true;
}

void check_label(std::string_view utf8) {
    const std::string label = windows1252_label(utf8);
    // The cast matters where char is signed: byte 0xE9 would be -23 there and fail the comparison
    // although it is a letter.
    for (const char c : label)
        require(static_cast<unsigned char>(c) >= 0x20, "a label byte below 0x20");
    if (only_code_page_characters(utf8))
        require(decode_source_text(label, SourceEncoding::Windows1252) == utf8,
                "a label of code page characters does not read back");
}

// The checks build on each other: decoded must be proved UTF-8 before its characters are counted,
// and the name must be before it goes to the label check.
void check_decoding(std::string_view raw, SourceEncoding encoding) {
    const std::string decoded = decode_source_text(raw, encoding);
    require(is_valid_utf8(decoded), "decoded text is not UTF-8");
    // In Windows-1252 one byte is one character: 41 E9 decodes to the three bytes 41 C3 A9, which
    // are two characters for two raw bytes. In UTF-8 only well-formed input must stay the same;
    // for malformed input nothing beyond valid output is asked.
    if (encoding == SourceEncoding::Windows1252)
        require(code_point_count(decoded) == raw.size(), "not one character per byte");
    else if (is_valid_utf8(raw))
        require(decoded == raw, "UTF-8 text changed in decoding");

    const std::string entities = decode_entities(decoded);
    require(is_valid_utf8(entities), "entity decoding broke UTF-8");
    require(entities.size() <= decoded.size(), "entity decoding made the text longer");
    if (decoded.find('&') == std::string::npos)
        require(entities == decoded, "text without \"&\" changed in entity decoding");

    const std::string name = name_value(raw, encoding);
    require(is_valid_utf8(name), "name is not UTF-8");
    require(!has_control_character(name), "a control character in a name");
    // A control character or run left behind by the first pass would show up here as a difference.
    require(blank_control_runs(name) == name, "blanking control runs twice changes the name");
    // The CDATA path leaves out entity decoding, so "&amp;" in the raw bytes must still be "&amp;"
    // in this name.
    require(name_value_from_cdata(raw, encoding) == blank_control_runs(decoded),
            "CDATA name differs from the decoded text with control runs blanked");
    check_label(name);
}

void check_coordinate_value(std::string_view raw) {
    const std::string_view trimmed = trim_coordinate(raw);
    const auto edge = [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; };
    if (!trimmed.empty())
        require(!edge(trimmed.front()) && !edge(trimmed.back()), "coordinate not trimmed");
    // The same text is tried on both axes because the limits differ: 120 is in range as a
    // longitude but not as a latitude.
    for (const auto axis : {CoordinateAxis::Latitude, CoordinateAxis::Longitude}) {
        const bool in_range = is_coordinate_in_range(trimmed, axis);
        require(in_range == check_coordinate(trimmed, axis).ok(), "range check and check differ");
        if (!in_range)
            continue;
        require(is_decimal_coordinate(trimmed), "a coordinate in range that is no number");
        // strtod needs a terminating zero, which a view does not promise, so it reads from a copy.
        // The copy lives until the end of this statement, and only the number is kept.
        const double value = std::strtod(std::string(trimmed).c_str(), nullptr);
        const double limit = axis == CoordinateAxis::Latitude ? 90.0 : 180.0;
        require(std::isfinite(value) && std::fabs(value) <= limit, "coordinate out of range");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const SourceFormat format = detect_source_format(raw);
    require(format.text_start <= raw.size(), "text starts beyond the file");

    // Both encodings are tried whatever the detection said, and on the whole input, including any
    // byte order mark.
    check_decoding(raw, SourceEncoding::Utf8);
    check_decoding(raw, SourceEncoding::Windows1252);
    check_label(raw); // whatever reaches the writer, the map source keeps its lines

    if (const auto content = cdata_content(raw)) {
        // The content is a view, so it has to lie within the input it was cut from.
        require(content->data() >= raw.data() &&
                    content->data() + content->size() <= raw.data() + raw.size(),
                "CDATA content is not part of the text");
        require(content->find("]]>") == std::string_view::npos, "CDATA content holds \"]]>\"");
    }
    check_coordinate_value(raw);
    return 0;
}
