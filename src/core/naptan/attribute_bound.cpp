/*
 * Scans XML text, handed over in pieces, and stops at the "=" that takes one start tag, or one
 * quoted literal of a DOCTYPE, past most_attributes. The position in the markup is kept in
 * members, so a piece may end inside a tag, a value or a comment and the next call goes on from
 * there. feed() runs through the frequent states itself and gives characters of the others to
 * step() one at a time. Once the bound is exceeded, no further text is accepted.
 */
#include "naptan/attribute_bound.h"

#include <cstring>

namespace corvane {

namespace {
constexpr std::string_view cdata_start = "[CDATA[";
} // namespace

// Returns how many bytes lie before the "=" that breaks the bound, or the full size when none
// does. After that every call returns 0.
std::size_t AttributeBound::feed(std::string_view text) {
    if (exceeded_)
        return 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // Gives end when c is not in this piece; the state then stays as it is for the next piece.
    const auto skip_to = [&](const char* from, char c) {
        const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return found != nullptr ? static_cast<const char*>(found) : end;
    };
    // Text, quoted values, end tags and the names of start tags are nearly all of a document:
    // they are gone through here, the rest of the markup by step.
    for (const char* p = begin; p < end;) {
        switch (state_) {
        case State::Text:
            p = skip_to(p, '<');
            if (p < end) {
                state_ = State::Open;
                ++p;
            }
            continue;
        case State::Quote:
            p = skip_to(p, quote_);
            if (p < end) {
                state_ = State::StartTag;
                ++p;
            }
            continue;
        case State::EndTag:
            p = skip_to(p, '>');
            if (p < end) {
                state_ = State::Text;
                ++p;
            }
            continue;
        // Coming back from a quoted value does not reset count_, so it adds up over the whole tag.
        // An "=" inside a value is not seen here, because State::Quote skips it.
        case State::StartTag:
            for (; p < end; ++p) {
                const char c = *p;
                if (c == '>') {
                    state_ = State::Text;
                    ++p;
                    break;
                }
                if (c == '"' || c == '\'') {
                    quote_ = c;
                    state_ = State::Quote;
                    ++p;
                    break;
                }
                if (c == '=' && ++count_ > most_attributes) {
                    exceeded_ = true;
                    return static_cast<std::size_t>(p - begin);
                }
            }
            continue;
        default:
            if (!step(*p)) {
                exceeded_ = true;
                return static_cast<std::size_t>(p - begin);
            }
            ++p;
        }
    }
    return text.size();
}

bool AttributeBound::step(char c) {
    switch (state_) {
    case State::Text:
        if (c == '<')
            state_ = State::Open;
        return true;
    case State::Open:
        // run_ is shared by several states, so it must be 0 before Bang starts to match.
        run_ = 0;
        if (c == '!') {
            state_ = State::Bang;
        } else if (c == '?') {
            resume_ = State::Text;
            question_ = false;
            state_ = State::Pi;
        } else if (c == '/') {
            state_ = State::EndTag;
        } else {
            // Each start tag gets its own count.
            count_ = 0;
            state_ = State::StartTag;
        }
        return true;
    case State::Bang:
        // One counter follows two openings: it rises for dashes and falls for "[CDATA[". After
        // "<![CD" it is -3, so a dash there is not taken for the start of a comment.
        if (c == '-' && run_ >= 0) { // run_ counts the dashes of "<!--"
            if (++run_ == 2) {
                resume_ = State::Text;
                run_ = 0;
                state_ = State::Comment;
            }
            return true;
        }
        if (run_ <= 0) { // -run_ counts the characters of "<![CDATA[" matched
            const auto matched = static_cast<std::size_t>(-run_);
            if (matched < cdata_start.size() && c == cdata_start[matched]) {
                if (--run_ == -static_cast<int>(cdata_start.size())) {
                    run_ = 0;
                    state_ = State::Cdata;
                }
                return true;
            }
        }
        // Neither opening matched, so this is a declaration such as "<!DOCTYPE". The character in
        // hand is run through the new state, since it may itself be a quote or ">".
        run_ = 0;
        subset_ = false;
        state_ = State::Doctype;
        return step(c);
    case State::Comment:
        // run_ counts the dashes directly before this character, so "-->" and "--->" both end the
        // comment, while "- ->" does not.
        if (c == '-')
            ++run_;
        else if (c == '>' && run_ >= 2)
            state_ = resume_;
        else
            run_ = 0;
        return true;
    case State::Cdata:
        // As in a comment, two or more brackets directly before ">" end the section, so "]]]>"
        // ends it too.
        if (c == ']')
            ++run_;
        else if (c == '>' && run_ >= 2)
            state_ = State::Text;
        else
            run_ = 0;
        return true;
    case State::Pi:
        if (c == '>' && question_)
            state_ = resume_;
        // Set after the test, so question_ speaks of the preceding character: "?>" ends the
        // instruction, but the ">" in "<?>" does not.
        question_ = c == '?';
        return true;
    case State::EndTag:
        if (c == '>')
            state_ = State::Text;
        return true;
    case State::StartTag:
        if (c == '"' || c == '\'') {
            quote_ = c;
            state_ = State::Quote;
        } else if (c == '=') {
            return ++count_ <= most_attributes;
        } else if (c == '>') {
            state_ = State::Text;
        }
        return true;
    case State::Quote:
        if (c == quote_)
            state_ = State::StartTag;
        return true;
    case State::Doctype:
        if (c == '"' || c == '\'') {
            quote_ = c;
            // The count starts afresh for each quoted literal, not for the DOCTYPE as a whole.
            count_ = 0;
            state_ = State::DeclQuote;
        } else if (c == '[') {
            // Inside the brackets a ">" ends only an inner declaration; the DOCTYPE itself ends at
            // a ">" after the "]".
            subset_ = true;
        } else if (c == ']') {
            subset_ = false;
        } else if (c == '<' && subset_) {
            state_ = State::DeclOpen;
        } else if (c == '>' && !subset_) {
            state_ = State::Text;
        }
        return true;
    case State::DeclOpen:
        run_ = 0;
        if (c == '!') {
            state_ = State::DeclBang;
        } else if (c == '?') {
            resume_ = State::Doctype;
            question_ = false;
            state_ = State::Pi;
        } else {
            // Not a comment, declaration or instruction: the character is handed back to Doctype
            // so that a quote or bracket still counts.
            state_ = State::Doctype;
            return step(c);
        }
        return true;
    case State::DeclBang:
        if (c == '-') {
            if (++run_ == 2) {
                // resume_ brings the scan back into the DOCTYPE after the comment, where quotes
                // and brackets inside it have had no effect.
                resume_ = State::Doctype;
                run_ = 0;
                state_ = State::Comment;
            }
            return true;
        }
        // A declaration such as "<!ENTITY" needs no state of its own; Doctype looks for its quoted
        // literals.
        state_ = State::Doctype;
        return step(c);
    case State::DeclQuote:
        // An entity's value becomes markup where it is used: its attributes count too.
        if (c == quote_)
            state_ = State::Doctype;
        else if (c == '=')
            return ++count_ <= most_attributes;
        return true;
    }
    return true;
}

} // namespace corvane
