#include "text/coordinate_value.h"

#include "import/stop_blocks.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace corvane {

namespace {

bool is_blank_or_control(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

// strtod in the C locale whatever locale the program runs in: a desktop session may well use
// a decimal comma.
double read_number(const std::string& number) {
    static const locale_t c_locale = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return ::strtod_l(number.c_str(), nullptr, c_locale);
}

double axis_limit(CoordinateAxis axis) {
    return axis == CoordinateAxis::Latitude ? 90.0 : 180.0;
}

} // namespace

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
    if (!is_decimal_coordinate(text))
        return false;
    // Overflow gives HUGE_VAL, which is not finite; underflow gives 0 or a tiny number.
    const double value = read_number(std::string(text));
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

} // namespace corvane
