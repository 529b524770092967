// Reads a fuzzed file head for its root element, once in one piece and once in pieces of the
// sizes the input's first bytes give, as a file's head arrives in reads: the root found, or
// not, is the same either way, and a found name is a plain local name.

#include "fuzz_require.h"
#include "naptan/document_head.h"
#include "naptan/root_element_scan.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t first_piece = data[0] % 64 + 1;
    const std::size_t other_pieces = data[1] % 64 + 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    RootElementScan whole;
    whole.feed(text);
    RootElementScan pieces;
    for (std::size_t at = 0, piece = first_piece; at < text.size();
         at += piece, piece = other_pieces)
        pieces.feed(text.substr(at, piece));
    fuzz::require(whole.state() == pieces.state(),
                  "the pieces end the search where the whole does");
    fuzz::require(whole.name() == pieces.name(), "the pieces find the root the whole finds");

    const std::string_view name = whole.name();
    fuzz::require(name.size() <= RootElementScan::longest_name, "a name of bounded length");
    fuzz::require(name.find(':') == std::string_view::npos, "a local name, without its prefix");
    for (const char c : name)
        fuzz::require(c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '>' && c != '/',
                      "a name holds no blank, '>' or '/'");
    fuzz::require(name.empty() || whole.state() == RootElementScan::State::Found,
                  "a name only once found");

    // The head of the bytes (UTF-16 and the byte order marks decoded) never finds a root that
    // the markup does not hold.
    const DocumentHead head = read_document_head(text);
    if (!head.utf16 && !text.starts_with("\xEF\xBB\xBF"))
        fuzz::require(head.root_name == name, "the head's root is the scan's");
    return 0;
}
