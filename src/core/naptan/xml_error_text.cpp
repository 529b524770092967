#include "naptan/xml_error_text.h"

#include <array>

namespace corvane {

namespace {

// libxml2 refuses any single text, name or piece of markup beyond these sizes, and elements
// nested deeper than this; lifting the limits would let one file take unbounded memory.
constexpr const char* longest_piece = "10000000 bytes";
constexpr const char* longest_name = "50000 characters";
constexpr const char* deepest_nesting = "256 levels";

// A message of libxml2 is known by how it begins and ends.
struct Rewording {
    std::string_view start;
    std::string_view end;
    std::string plain;
};

const std::array<Rewording, 10>& rewordings() {
    const std::string longer = " is longer than ";
    static const std::array<Rewording, 10> table = {{
        {"Excessive depth in document", "",
         std::string("elements are nested deeper than ") + deepest_nesting},
        {"xmlParseElementChildrenContentDecl", "",
         std::string("an element declaration in the doctype is nested deeper than ") +
             deepest_nesting},
        {"", "Huge input lookup", std::string("a tag runs on for more than ") + longest_piece},
        {"AttValue length too long", "", "an attribute value" + longer + longest_piece},
        {"Comment too big found", "", "a comment" + longer + longest_piece},
        {"CData section too big found", "", "a CDATA section" + longer + longest_piece},
        {"PI ", "too big found", "a processing instruction" + longer + longest_piece},
        {"Name too long", "", "a name" + longer + longest_name},
        {"entity value too long", "", "an entity value in the doctype" + longer + longest_piece},
        {"xmlSAX2Characters: huge text node", "", "a text" + longer + longest_piece},
    }};
    return table;
}

} // namespace

std::string plain_xml_error(std::string_view message) {
    // "Entity 'x' not defined": no entity of a doctype is read, declared there or not, so that
    // no file can expand into more than it holds.
    if (message.starts_with("Entity '") && message.ends_with("' not defined")) {
        const std::string_view name = message.substr(8, message.size() - 8 - 13);
        return "the entity &" + std::string(name) +
               "; is not allowed: entities declared in a doctype are not read, only &amp; &lt; "
               "&gt; &quot; &apos; and character references";
    }
    for (const Rewording& rewording : rewordings())
        if (message.starts_with(rewording.start) && message.ends_with(rewording.end))
            return rewording.plain;
    return std::string(message);
}

} // namespace corvane
