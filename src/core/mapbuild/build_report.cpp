/*
 * Turns the result of a map build into text: one sentence for a finished map, or the compiler's
 * output split into lines, sorted by a word search and joined again.
 */
#include "mapbuild/build_report.h"

#include "common/files.h"
#include "numtext/count_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace corvane {

std::string map_built_message(const std::string& map_path, std::int64_t stops, double seconds) {
    const std::string name(base_name(map_path));
    // Tenths counted as a whole number: the text never depends on the locale.
    const auto tenths = static_cast<long long>(std::llround(std::max(0.0, seconds) * 10));
    // Rounding before the split lets tenths carry into the seconds: 59.96 gives 600 tenths, so
    // "60.0".
    return "Map " + name + " built: " + stops_text(stops) + " in " + std::to_string(tenths / 10) +
           "." + std::to_string(tenths % 10) + " s.";
}

bool is_compiler_error_line(const std::string& line) {
    // "Exception in" and "Exception:", not the count of map exceptions of every run.
    static constexpr std::array<std::string_view, 8> words = {
        "SEVERE", "Error", "ERROR", "Exception in", "Exception:", "FATAL", "Caused by", "error:"};
    // Case counts and a match inside a longer word is enough: "Errors" matches, "2 errors" does
    // not.
    for (const std::string_view word : words)
        if (line.find(word) != std::string::npos)
            return true;
    return false;
}

std::string errors_first(const std::string& output) {
    std::string errors;
    std::string rest;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        // One past the line feed, so each line keeps its own ending and start always advances.
        end = end == std::string::npos ? output.size() : end + 1;
        const std::string line = output.substr(start, end - start);
        (is_compiler_error_line(line) ? errors : rest) += line;
        start = end;
    }
    // Only the output's last line can lack a line feed; moved ahead, it would run into the rest:
    // "a\nError" becomes "Error\na\n".
    if (!errors.empty() && errors.back() != '\n' && !rest.empty())
        errors += '\n';
    return errors + rest;
}

} // namespace corvane
