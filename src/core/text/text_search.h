#pragma once

#include <cstddef>
#include <string_view>

namespace corvane {

// Position of the first occurrence of needle in text at or after from, or npos. Tuned for the
// short tags of an export: candidates are the places where the needle's second and last
// characters both match, sixteen places at a time.
std::size_t find_text(std::string_view text, std::size_t from, std::string_view needle);

} // namespace corvane
