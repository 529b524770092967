#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// Finds the name of a document's root element in its markup text, fed in as many pieces as
// it comes in: the XML declaration, processing instructions, comments and a doctype (with its
// internal subset) may stand before it, however long they are, and only a few bytes of state
// are kept across pieces. Anything else before the root ends the search without a name.
class RootElementScan {
  public:
    enum class State {
        Looking,  // more text may still reveal the root
        Found,    // name() is the root's local name
        NotFound, // the text cannot hold a root element where XML puts it
    };

    // A name longer than this is no name of a format Corvane reads.
    static constexpr std::size_t longest_name = 256;

    void feed(std::string_view text);
    State state() const { return state_; }
    // The local name, without a namespace prefix; empty unless found.
    std::string_view name() const {
        return state_ == State::Found ? std::string_view(name_) : std::string_view();
    }

  private:
    enum class Place {
        BeforeItem,    // blanks may come, then "<"
        AfterLess,     // "<" seen
        InInstruction, // "<?" ... "?>"
        AfterBang,     // "<!" seen
        AfterBangDash, // "<!-" seen
        InComment,     // "<!--" ... "-->"
        InDoctype,     // "<!DOCTYPE ... >", brackets around an internal subset
        InName,        // the root's name
    };

    bool step(char c); // false once the search is over

    State state_ = State::Looking;
    Place place_ = Place::BeforeItem;
    char previous_ = '\0';   // the character before, inside an instruction
    std::size_t dashes_ = 0; // dashes just seen, inside a comment
    bool in_subset_ = false; // inside the doctype's brackets
    std::string name_;
};

} // namespace corvane
