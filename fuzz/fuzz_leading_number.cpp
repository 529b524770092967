// The leading number of a fuzzed text, and the rounding of the result and of fuzzed doubles
// to 16- and 32-bit integers: no undefined behaviour, blanks anywhere ignored, halves to even.

#include "fuzz_require.h"
#include "numtext/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

using namespace corvane;

namespace {

using fuzz::require;

bool same_number(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <class Int, class Rounder> void check_rounding(double value, Rounder round) {
    const auto result = round(value);
    const double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    const double highest = static_cast<double>(std::numeric_limits<Int>::max());
    if (std::isnan(value)) {
        require(!result.ok(), "NaN rounded to a number");
        return;
    }
    // Beyond these bounds no rounding can land inside the range.
    if (value < lowest - 0.5 || value > highest + 0.5) {
        require(!result.ok(), "a value out of range was rounded");
        return;
    }
    if (!result.ok()) {
        require(result.error().kind == ErrorKind::Overflow,
                "a rounding failure that is no overflow");
        // Only the halves just beyond the ends may still overflow.
        require(value == lowest - 0.5 || value == highest + 0.5, "a value in range did not round");
        return;
    }
    const double rounded = static_cast<double>(result.value());
    const double distance = std::fabs(rounded - value);
    require(distance <= 0.5, "rounded further than half a unit");
    if (distance == 0.5)
        require(std::fmod(rounded, 2.0) == 0, "a half was not rounded to the even neighbour");
}

void check_value(double value) {
    check_rounding<std::int16_t>(value, round_to_int16);
    check_rounding<std::int32_t>(value, round_to_int32);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = leading_number(text);

    std::string without_blanks;
    for (char c : text)
        if (c != ' ' && c != '\t')
            without_blanks += c;
    require(same_number(leading_number(without_blanks), value), "blanks changed the number");
    require(same_number(leading_number(" \t" + text + " "), value),
            "blanks around changed the number");
    // A character that cannot continue a number changes nothing.
    require(same_number(leading_number(text + "x"), value),
            "a letter after the text changed the number");
    check_value(value);

    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        check_value(raw);
    }
    return 0;
}
