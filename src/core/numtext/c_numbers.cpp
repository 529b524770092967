/*
 * Parses numbers with strtod_l against a "C" numeric locale that is created on first use and then
 * kept.
 */
#include "numtext/c_numbers.h"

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

} // namespace corvane
