#pragma once

#include <string>
#include <string_view>

namespace corvane {

// A box's text without leading and trailing blanks.
std::string trim_blanks(std::string_view text);

} // namespace corvane
