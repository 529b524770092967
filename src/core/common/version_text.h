#pragma once

#include <string>
#include <string_view>

namespace corvane {

// What --version prints for a program of Corvane, after the GNU coding standards: the first
// line "PROGRAM (Corvane) VERSION", then the copyright, the licence and the authors.
std::string version_text(std::string_view program, std::string_view version);

} // namespace corvane
