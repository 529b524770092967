/*
 * Rounds the number at the start of the text, keeping the rounding's failure in the box's result.
 */
#include "settings/priority_box.h"

#include "numtext/number_text.h"

namespace corvane {

PriorityBox read_priority_box(std::string_view text) {
    const double number = leading_number(text);
    return {number, round_to_int16(number)};
}

} // namespace corvane
