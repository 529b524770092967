#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// A count with a comma between each group of three digits: 19500 -> "19,500".
std::string grouped_count_text(std::int64_t count);

// A count of stops as a person reads it: "1 stop", "5 stops", "19,500 stops".
std::string stops_text(std::int64_t count);

} // namespace corvane
