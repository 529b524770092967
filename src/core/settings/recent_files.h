#pragma once

#include <array>
#include <string>

namespace corvane {

using RecentFiles = std::array<std::string, 5>; // newest first

// Moves path to the front: an entry equal to it (the first one, compared exactly)
// moves up, or the oldest entry drops out.
void updatmf(RecentFiles& recent, const std::string& path);

} // namespace corvane
