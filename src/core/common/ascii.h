#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Letter case, blanks and digits of the ASCII characters, the same in every locale. Markup,
// encoding names, settings and number texts are ASCII whatever a file's encoding, and must
// read alike on every computer: std::tolower under a Turkish locale, for one, lowers "I" to a
// dotless i, and std::isspace depends on the locale too.

// XML's white space: space, tab, carriage return, line feed.
inline constexpr std::string_view xml_blanks = " \t\r\n";

constexpr bool is_xml_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The blanks within one line of a settings file or a number text.
constexpr bool is_space_or_tab(char c) {
    return c == ' ' || c == '\t';
}

constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string ascii_lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = ascii_lower(c);
    return out;
}

inline std::string ascii_uppered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = ascii_upper(c);
    return out;
}

constexpr bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    return true;
}

// The text without the characters of blanks at its start and its end.
constexpr std::string_view trim_ascii(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The value of a digit in a base up to 16 (letters in either case), or -1.
constexpr int ascii_digit_value(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

} // namespace corvane
