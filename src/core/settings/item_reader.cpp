/*
 * Walks a settings text with one cursor, and writes texts in a form that walk undoes. Each read
 * leaves the cursor just behind the comma or line end that closed the item, so reads must follow
 * the order of the file. next_number takes its item through next_text, so a quoted number is read
 * as well.
 */
#include "settings/item_reader.h"

#include "common/ascii.h"
#include "numtext/number_text.h"

namespace corvane {

namespace {
bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}
} // namespace

void ItemReader::skip_past_delimiter() {
    while (pos_ < text_.size() && text_[pos_] != ',' && !is_line_end(text_[pos_]))
        ++pos_;
    if (pos_ >= text_.size())
        return;
    // CR LF counts as one line end; taking only the CR would make the LF look like an extra empty
    // item.
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
        ++pos_;
    ++pos_;
}

Result<std::string> ItemReader::next_text() {
    while (pos_ < text_.size() && is_space_or_tab(text_[pos_]))
        ++pos_;
    // An item with nothing before its delimiter is an empty text; only a cursor at the end of the
    // text is an error.
    if (pos_ >= text_.size())
        return Error{ErrorKind::NotFound, "The settings file ends before all items were read"};
    std::string value;
    if (text_[pos_] == '"') {
        ++pos_;
        while (pos_ < text_.size()) {
            // A quote is judged by the character after it: "a""b" gives a"b. Commas and line ends
            // are kept here, and an unclosed quote runs to the end of the text.
            const char c = text_[pos_++];
            if (c != '"') {
                value += c;
            } else if (pos_ < text_.size() && text_[pos_] == '"') {
                value += '"';
                ++pos_;
            } else {
                break;
            }
        }
        // Whatever stands between the closing quote and the next delimiter is dropped.
        skip_past_delimiter();
        return value;
    }
    // The item runs to the next comma or the line end, blanks before them included.
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !is_line_end(text_[pos_]))
        ++pos_;
    value.assign(text_.substr(start, pos_ - start));
    skip_past_delimiter();
    return value;
}

Result<double> ItemReader::next_number() {
    auto text = next_text();
    if (!text)
        return text.error();
    return leading_number(text.value());
}

std::string settings_item_text(std::string_view text) {
    // A leading blank would be skipped by next_text, and a leading quote taken as the opening one.
    bool quote = !text.empty() && (is_space_or_tab(text.front()) || is_space_or_tab(text.back()) ||
                                   text.front() == '"');
    for (char c : text)
        quote = quote || c == ',' || is_line_end(c);
    if (!quote)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}

} // namespace corvane
