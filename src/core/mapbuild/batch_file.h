#pragma once

#include <functional>
#include <string>

namespace corvane {

// Writes run1.bat: the line and CR LF, replacing any earlier content. Each failing step is
// reported as the path, a blank and the description; nothing is raised.
void Savebattext(const std::string& path, const std::string& line,
                 const std::function<void(const std::string&)>& report);

} // namespace corvane
