/*
 * Appends the indicator, trimmed of blanks, in brackets to a copy of the label, which is not
 * trimmed.
 */
#include "model/indicator_label.h"

#include "text/blanks.h"

namespace corvane {

std::string label_with_indicator(std::string_view label, std::string_view indicator) {
    const std::string shown = trim_blanks(indicator);
    std::string out(label);
    if (!shown.empty())
        out.append(" (").append(shown).append(")");
    return out;
}

} // namespace corvane
