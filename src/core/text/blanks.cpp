/*
 * Names the space as the only character to trim.
 */
#include "text/blanks.h"

#include "common/ascii.h"

namespace corvane {

std::string trim_blanks(std::string_view text) {
    return std::string(trim_ascii(text, " "));
}

} // namespace corvane
