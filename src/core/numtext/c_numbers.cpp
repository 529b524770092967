#include "numtext/c_numbers.h"

#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace corvane {

namespace {
locale_t c_numeric_locale() {
    static const locale_t c_locale = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return c_locale;
}
} // namespace

double c_strtod(const std::string& text) {
    return ::strtod_l(text.c_str(), nullptr, c_numeric_locale());
}

std::string c_format(const char* format, int precision, double value) {
    // uselocale changes this thread's locale only, and only until it is set back.
    const locale_t previous = ::uselocale(c_numeric_locale());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    ::uselocale(previous);
    return buffer;
}

} // namespace corvane
