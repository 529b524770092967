/*
 * Decides whether a text is a usable latitude or longitude and gives its value in degrees.
 * is_coordinate_in_range() is the gate: it first judges plain decimals from their digits, and
 * sends other forms through the grammar of is_decimal_coordinate() and then a conversion to
 * double. check_coordinate() and coordinate_degrees() both rely on that gate, so a text that gets
 * a value is also one that raises no error.
 */
#include "text/coordinate_value.h"

#include "common/ascii.h"
#include "numtext/c_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace corvane {

namespace {

bool is_blank_or_control(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison with
    // 0x20; the cast keeps them from being trimmed as blanks.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

double axis_limit(CoordinateAxis axis) {
    return axis == CoordinateAxis::Latitude ? 90.0 : 180.0;
}

// For a number without exponent and blanks (nearly every coordinate of an export), whether it
// is in range, decided exactly from its digits; nothing for any other form, and for a text
// without digits.
std::optional<bool> plain_decimal_in_range(std::string_view text, CoordinateAxis axis) {
    // The sign is skipped and not remembered, since the limits are the same on both sides of zero.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    unsigned whole = 0;
    std::size_t whole_digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Six digits always fit in whole. A longer run such as "0000051" is not refused, only left
        // to the slower path.
        if (++whole_digits > 6)
            return std::nullopt;
        whole = whole * 10 + static_cast<unsigned>(text[i] - '0');
    }
    // At the limit itself the fraction decides: "90.000" is in range for a latitude, "90.0001" is
    // not. Working on digits keeps this exact even where a double would round a tiny excess away.
    bool fraction_zero = true;
    std::size_t fraction_digits = 0;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fraction_digits)
            fraction_zero = fraction_zero && text[i] == '0';
    if (i != text.size() || whole_digits + fraction_digits == 0)
        return std::nullopt;
    const unsigned limit = axis == CoordinateAxis::Latitude ? 90 : 180;
    return whole < limit || (whole == limit && fraction_zero);
}

} // namespace

bool is_decimal_coordinate(std::string_view text) {
    std::size_t i = 0;
    const auto blank = [&] { return i < text.size() && is_space_or_tab(text[i]); };
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    while (blank())
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass and a lone "."
    // does not.
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    while (blank())
        ++i;
    return i == text.size();
}

// The result points into the caller's text and must not outlive it; a text of blanks alone gives
// an empty view.
std::string_view trim_coordinate(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_blank_or_control(text[begin]))
        ++begin;
    while (end > begin && is_blank_or_control(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool is_coordinate_in_range(std::string_view text, CoordinateAxis axis) {
    if (const auto decided = plain_decimal_in_range(text, axis))
        return *decided;
    // The grammar must come before the conversion, because strtod also takes forms such as "inf",
    // "nan" and "0x10". An exponent form like "9e1" passes it and is then compared as 90.
    if (!is_decimal_coordinate(text))
        return false;
    // Overflow gives HUGE_VAL, which is not finite; underflow gives 0 or a tiny number.
    const double value = c_strtod(std::string(text));
    return std::isfinite(value) && std::fabs(value) <= axis_limit(axis);
}

Status check_coordinate(std::string_view text, CoordinateAxis axis) {
    if (is_coordinate_in_range(text, axis))
        return {};
    const bool latitude = axis == CoordinateAxis::Latitude;
    const std::string limit = latitude ? "90" : "180";
    return Error{ErrorKind::Invalid, std::string(latitude ? "Latitude" : "Longitude") + " \"" +
                                         std::string(text) + "\" is not a number between -" +
                                         limit + " and " + limit};
}

std::optional<double> coordinate_degrees(std::string_view text, CoordinateAxis axis) {
    // Everything below may assume a well-formed number; without this gate the final strtod would
    // make 0 of a text that is no number.
    if (!is_coordinate_in_range(text, axis))
        return std::nullopt;
    // from_chars skips no leading blanks and takes a minus but no plus, so " +51.5" has to become
    // "51.5" first.
    std::string_view number = trim_coordinate(text);
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    // from_chars reads the C locale's forms without a copy of the text; only a value too small
    // for a double (which strtod makes 0) needs strtod.
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc() && end == number.data() + number.size())
        return value;
    return c_strtod(std::string(number));
}

} // namespace corvane
