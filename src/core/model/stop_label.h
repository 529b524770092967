#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The label of a stop from its street and the common name in force.
std::string stop_label(std::string_view street, std::string_view common_name);

} // namespace corvane
