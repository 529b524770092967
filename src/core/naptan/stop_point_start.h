#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// Where a StopPoint start tag ("<StopPoint" or "<prefix:StopPoint", then a blank, ">" or
// "/") may begin in text, looking only at the bytes. Inside a comment or a CDATA section the
// bytes can look the same; whoever cuts a document at such a place checks the parts.
std::size_t first_stop_point_start(std::string_view text, std::size_t from = 0);
std::size_t last_stop_point_start(std::string_view text, std::size_t from = 0);

} // namespace corvane
