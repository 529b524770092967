/*
 * Decodes XML references in text and takes out the content of a CDATA section. decode_entities
 * goes from one "&" to the next, copying the text between references as it stands and replacing
 * those it knows; character_reference reads the numeric ones for it. cdata_content is separate: it
 * returns a view into its argument, which must outlive the result.
 */
#include "text/xml_text.h"

#include "common/ascii.h"
#include "text/utf8.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace corvane {

namespace {

// Each name includes its ";", so "&lt" without one does not match and stays as written.
constexpr std::array<std::pair<std::string_view, char>, 5> predefined = {{
    {"amp;", '&'},
    {"lt;", '<'},
    {"gt;", '>'},
    {"quot;", '"'},
    {"apos;", '\''},
}};

constexpr std::uint64_t beyond_last_character = 0x110000;

// The character of the reference that starts after "&#" at text[at], and the length of
// what it covers from there up to and including ";"; length 0 when it names no character.
std::pair<char32_t, std::size_t> character_reference(std::string_view text, std::size_t at) {
    const bool hex = at < text.size() && text[at] == 'x';
    std::size_t i = hex ? at + 1 : at;
    const std::size_t digits_start = i;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = ascii_digit_value(text[i], hex ? 16 : 10);
        if (digit < 0)
            break;
        // Capped just above the last character, so any number of digits fits.
        value = value * (hex ? 16u : 10u) + static_cast<std::uint64_t>(digit);
        if (value > beyond_last_character)
            value = beyond_last_character;
    }
    // Refused without a digit ("&#;"), at the end of the text before a ";", or when another
    // character follows the digits.
    if (i == digits_start || i == text.size() || text[i] != ';')
        return {0, 0};
    if (value == 0 || value >= beyond_last_character || (value >= 0xD800 && value <= 0xDFFF))
        return {0, 0};
    // For "&#x20AC;" at is on the x and i on the ";" five further, so the length is 6; with the
    // "#" the caller covers 7 bytes after the "&".
    return {static_cast<char32_t>(value), i + 1 - at};
}

} // namespace

std::string decode_entities(std::string_view text) {
    std::size_t amp = text.find('&');
    if (amp == std::string_view::npos)
        return std::string(text);
    std::string out;
    // Enough for the whole result, since a reference is longer than the UTF-8 it stands for.
    out.reserve(text.size());
    // Everything before done is already in out, as written or decoded.
    std::size_t done = 0;
    for (; amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
        if (amp < done)
            continue;
        const std::string_view rest = text.substr(amp + 1);
        std::size_t covered = 0; // bytes after the "&" that the reference takes
        if (rest.starts_with('#')) {
            const auto [code_point, length] = character_reference(text, amp + 2);
            if (length != 0) {
                out.append(text.substr(done, amp - done));
                append_utf8(out, code_point);
                covered = 1 + length;
            }
        } else {
            for (const auto& [name, character] : predefined) {
                if (rest.starts_with(name)) {
                    out.append(text.substr(done, amp - done));
                    out.push_back(character);
                    covered = name.size();
                    break;
                }
            }
        }
        // An unknown reference leaves done where it was, so its "&" goes out with the next stretch
        // of plain text. Decoded text is not read again: "&amp;lt;" gives "&lt;".
        if (covered != 0)
            done = amp + 1 + covered;
    }
    out.append(text.substr(done));
    return out;
}

std::optional<std::string_view> cdata_content(std::string_view after_tag) {
    constexpr std::string_view opening = "<![CDATA[";
    constexpr std::string_view closing = "]]>";
    if (!after_tag.starts_with(opening))
        return std::nullopt;
    const std::string_view inside = after_tag.substr(opening.size());
    // The first "]]>" ends the section, whatever follows it.
    const std::size_t end = inside.find(closing);
    if (end == std::string_view::npos)
        return std::nullopt;
    return inside.substr(0, end);
}

} // namespace corvane
