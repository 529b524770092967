#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane {

// A NaPTAN element has a handful of attributes; libxml2's work on a start tag grows with the
// square of their number, so a file of one tag with a million of them would keep the parser
// busy for minutes. The bytes are looked at before the parser sees them, and the first start
// tag with more attributes than this makes the document one that is not read.
inline constexpr std::size_t most_attributes = 256;

// Follows the markup of UTF-8 text (the part of it that is ASCII) piece by piece: comments,
// CDATA sections, processing instructions, the document type declaration and quoted values
// are told apart from start tags, whose attributes it counts.
class AttributeBound {
  public:
    // The length of the part of text that is within the bound: text.size() while every start
    // tag is, else the position of the first attribute too many (and exceeded() is true).
    std::size_t feed(std::string_view text);
    bool exceeded() const { return exceeded_; }

  private:
    enum class State : std::uint8_t {
        Text,
        Open,      // after "<"
        Bang,      // after "<!": a comment, a CDATA section or a declaration
        Comment,   // until "-->"
        Cdata,     // until "]]>"
        Pi,        // until "?>"
        EndTag,    // until ">"
        StartTag,  // counting its attributes
        Quote,     // a quoted value in a start tag
        Doctype,   // a declaration, with its internal subset in brackets
        DeclOpen,  // after "<" in the internal subset
        DeclBang,  // after "<!" in the internal subset
        DeclQuote, // a quoted literal in a declaration
    };
    bool step(char c); // false when the bound is exceeded at c

    State state_ = State::Text;
    State resume_ = State::Text; // where a comment or instruction returns to
    char quote_ = 0;
    int run_ = 0;         // "-" or "]" seen in a row, or the characters of "<!" matched
    bool subset_ = false; // inside the brackets of the document type declaration
    bool question_ = false;
    std::size_t count_ = 0;
    bool exceeded_ = false;
};

} // namespace corvane
