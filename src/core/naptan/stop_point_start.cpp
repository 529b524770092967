/*
 * Finds places where a StopPoint start tag may begin by searching for the bare name and then
 * checking the bytes around it. Both searches return the position of the "<", or npos, and the
 * last one is found by repeating the first.
 */
#include "naptan/stop_point_start.h"

#include "common/ascii.h"
#include "text/text_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace corvane {

namespace {

constexpr std::string_view name = "StopPoint";
constexpr std::size_t longest_prefix = 64;

bool ends_name(char c) {
    return is_xml_blank(c) || c == '>' || c == '/';
}

bool in_prefix(char c) {
    return !ends_name(c) && c != '<' && c != '=' && c != '"' && c != '\'' && c != ':';
}

// The position of the tag's "<" for the name found at at, or npos.
std::size_t tag_start(std::string_view text, std::size_t at) {
    const std::size_t after = at + name.size();
    // A name that ends the text is refused, because the byte that would tell StopPoint from a
    // longer name is not there.
    if (at == 0 || after >= text.size() || !ends_name(text[after]))
        return std::string_view::npos;
    if (text[at - 1] == '<')
        return at - 1;
    if (text[at - 1] != ':')
        return std::string_view::npos;
    // Walks back over at most 64 prefix characters. In "<n:StopPoint>" the name is at 3, i goes
    // from 2 to 1, and 0 is returned. In "</n:StopPoint>" the walk ends at "/", so the end tag is
    // refused.
    std::size_t i = at - 1;
    while (i > 0 && at - i <= longest_prefix && in_prefix(text[i - 1]))
        --i;
    // At least one character of prefix, and the "<" right before it.
    if (i == 0 || i == at - 1 || text[i - 1] != '<')
        return std::string_view::npos;
    return i - 1;
}

} // namespace

std::size_t first_stop_point_start(std::string_view text, std::size_t from) {
    for (std::size_t at = find_text(text, from, name); at != std::string_view::npos;
         at = find_text(text, at + 1, name)) {
        const std::size_t start = tag_start(text, at);
        // A search from inside a tag can still find its name; this test rejects it, so
        // last_stop_point_start moves on.
        if (start != std::string_view::npos && start >= from)
            return start;
    }
    return std::string_view::npos;
}

std::size_t last_stop_point_start(std::string_view text, std::size_t from) {
    std::size_t last = std::string_view::npos;
    for (std::size_t at = first_stop_point_start(text, from); at != std::string_view::npos;
         at = first_stop_point_start(text, at + 1))
        last = at;
    return last;
}

} // namespace corvane
