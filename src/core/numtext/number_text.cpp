#include "numtext/number_text.h"

#include "common/ascii.h"
#include "numtext/c_numbers.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace corvane {

std::string classic_number_text(long long value) {
    std::string text = value < 0 ? "-" : " ";
    // Going through unsigned keeps the most negative value well defined.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    text += std::to_string(magnitude);
    return text;
}

namespace {

// printf's "%.*G" or "%.*f" of a number, as <charconv> writes it: always with a decimal
// point, without touching the locale of the program or of the thread.
std::string printf_digits(double value, std::chars_format format, int precision) {
    char buffer[128]; // %f here has at most twice the significant digits after the point
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (error != std::errc())
        return {};
    std::string text(buffer, end);
    if (format == std::chars_format::general)
        text = ascii_uppered(text); // %G: "E+07", "INF"
    return text;
}

} // namespace

// Digits of |value| with at most `significant` significant digits and no trailing zeros.
static std::string plain_digits(double magnitude, int significant) {
    std::string text = printf_digits(magnitude, std::chars_format::general, significant);
    const auto exponent_at = text.find('E');
    if (exponent_at == std::string::npos)
        return text;
    // Written out in full for the ranges a user meets; larger ones keep the exponent.
    const int exponent = std::atoi(text.c_str() + exponent_at + 1);
    if (exponent < -significant || exponent >= significant)
        return text;
    text = printf_digits(magnitude, std::chars_format::fixed, significant - 1 - exponent);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string classic_number_text_single(float value) {
    const double as_double = static_cast<double>(value);
    std::string digits = plain_digits(std::fabs(as_double), 7);
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
        digits.erase(0, 1);
    return (as_double < 0 ? "-" : " ") + digits;
}

std::string user_number_text(double value, char decimal_separator) {
    std::string digits = plain_digits(std::fabs(value), 7);
    for (char& c : digits)
        if (c == '.')
            c = decimal_separator;
    return (value < 0 ? "-" : "") + digits;
}

namespace {

class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}
    // The next character that counts, or 0 at the end.
    char peek() {
        while (pos_ < text_.size() && is_space_or_tab(text_[pos_]))
            ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void take() { ++pos_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

double radix_number(Scanner& in, int base) {
    double value = 0;
    bool any = false;
    for (int d; (d = ascii_digit_value(in.peek(), base)) >= 0; in.take()) {
        value = value * base + d;
        any = true;
    }
    if (!any)
        return 0;
    // Like the classic reader: values that fit 16 or 32 bits are taken as signed.
    if (value <= 0xFFFF)
        return value >= 0x8000 ? value - 0x10000 : value;
    if (value <= 0xFFFFFFFFu)
        return value >= 0x80000000u ? value - 4294967296.0 : value;
    return value;
}

} // namespace

double leading_number(std::string_view text) {
    Scanner in(text);
    if (in.peek() == '&') {
        in.take();
        const char kind = in.peek();
        if (kind == 'h' || kind == 'H') {
            in.take();
            return radix_number(in, 16);
        }
        if (kind == 'o' || kind == 'O') {
            in.take();
            return radix_number(in, 8);
        }
        return 0;
    }
    std::string clean;
    if (in.peek() == '+' || in.peek() == '-') {
        clean += in.peek();
        in.take();
    }
    bool mantissa_digits = false;
    while (in.peek() >= '0' && in.peek() <= '9') {
        clean += in.peek();
        in.take();
        mantissa_digits = true;
    }
    if (in.peek() == '.') {
        clean += '.';
        in.take();
        while (in.peek() >= '0' && in.peek() <= '9') {
            clean += in.peek();
            in.take();
            mantissa_digits = true;
        }
    }
    if (!mantissa_digits)
        return 0;
    const char e = in.peek();
    if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
        in.take();
        std::string exponent = "e";
        if (in.peek() == '+' || in.peek() == '-') {
            exponent += in.peek();
            in.take();
        }
        bool exponent_digits = false;
        while (in.peek() >= '0' && in.peek() <= '9') {
            exponent += in.peek();
            in.take();
            exponent_digits = true;
        }
        if (exponent_digits)
            clean += exponent;
    }
    return c_strtod(clean);
}

template <class Int> static Result<Int> round_half_even(double value) {
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        return Error{ErrorKind::Overflow, "Overflow"};
    return static_cast<Int>(rounded);
}

Result<std::int16_t> round_to_int16(double value) {
    return round_half_even<std::int16_t>(value);
}
Result<std::int32_t> round_to_int32(double value) {
    return round_half_even<std::int32_t>(value);
}

} // namespace corvane
