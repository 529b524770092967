/*
 * Walks the start of a document character by character through a small state machine, up to the
 * end of the root's name or the first character that rules one out. feed hands characters to step
 * until it returns false, and jumps ahead inside comments and instructions. Place, dash count,
 * last character and the name so far are members, so a piece may end anywhere. Once the state
 * leaves Looking, further text changes nothing.
 */
#include "naptan/root_element_scan.h"

#include "common/ascii.h"

namespace corvane {

void RootElementScan::feed(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (place_ == Place::InComment || place_ == Place::InInstruction) {
            // Only a ">" can end them: a licence text of megabytes is passed over in one go,
            // keeping just what stands right before the ">".
            const std::size_t gt = text.find('>', at);
            const std::size_t end = gt == std::string_view::npos ? text.size() : gt;
            if (end > at) {
                std::size_t dashes = 0;
                while (dashes < end - at && text[end - 1 - dashes] == '-')
                    ++dashes;
                // Earlier dashes count only when the whole run is dashes: after "<!-- a-" the
                // count is 1, and a next piece "->" makes it 2, so its ">" ends the comment.
                dashes_ = dashes == end - at ? dashes_ + dashes : dashes;
                previous_ = text[end - 1];
            }
            if (gt == std::string_view::npos)
                return;
            at = gt;
        }
        if (!step(text[at++]))
            return;
    }
}

bool RootElementScan::step(char c) {
    if (state_ != State::Looking)
        return false;
    switch (place_) {
    case Place::BeforeItem:
        if (c == '<')
            place_ = Place::AfterLess;
        else if (!is_xml_blank(c))
            state_ = State::NotFound;
        break;
    case Place::AfterLess:
        if (c == '?') {
            place_ = Place::InInstruction;
            // The "?" of "<?" must not serve as the one before ">" too, so "<?>" stays open.
            previous_ = '\0';
        } else if (c == '!') {
            place_ = Place::AfterBang;
        } else if (is_xml_blank(c) || c == '>' || c == '/') {
            state_ = State::NotFound;
        } else {
            place_ = Place::InName;
            name_.push_back(c);
        }
        break;
    case Place::InInstruction:
        if (previous_ == '?' && c == '>')
            place_ = Place::BeforeItem;
        previous_ = c;
        break;
    case Place::AfterBang:
        place_ = c == '-' ? Place::AfterBangDash : Place::InDoctype;
        in_subset_ = false;
        // This character may itself be "[" or ">", so it is handled again as doctype text.
        if (place_ == Place::InDoctype)
            return step(c);
        break;
    case Place::AfterBangDash:
        if (c == '-') {
            place_ = Place::InComment;
            dashes_ = 0;
        } else {
            place_ = Place::InDoctype;
            return step(c);
        }
        break;
    case Place::InComment:
        if (c == '>' && dashes_ >= 2)
            place_ = Place::BeforeItem;
        dashes_ = c == '-' ? dashes_ + 1 : 0;
        break;
    case Place::InDoctype:
        if (c == '[')
            in_subset_ = true;
        else if (c == ']')
            in_subset_ = false;
        else if (c == '>' && !in_subset_)
            place_ = Place::BeforeItem;
        break;
    case Place::InName:
        if (is_xml_blank(c) || c == '>' || c == '/') {
            // For "n:Root" the colon is at 1, and erasing two characters leaves "Root".
            if (const std::size_t colon = name_.rfind(':'); colon != std::string::npos)
                name_.erase(0, colon + 1);
            state_ = State::Found;
        } else if (name_.size() == longest_name) {
            // The prefix counts towards the limit, as it is cut off only once the name ends: 256
            // characters pass, a 257th ends the search.
            state_ = State::NotFound;
        } else {
            name_.push_back(c);
        }
        break;
    }
    if (state_ == State::NotFound)
        name_.clear();
    return state_ == State::Looking;
}

} // namespace corvane
