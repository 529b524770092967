#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The label rule's text with the stop's indicator after it, "High Street,Church (opp)", so
// the label tells which side of the road the stop is on. A stop without an indicator (none,
// or only blanks) keeps the label as it is.
std::string label_with_indicator(std::string_view label, std::string_view indicator);

} // namespace corvane
