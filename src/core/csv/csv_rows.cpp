/*
 * Splits text into rows with a state machine that looks at each chunk once and keeps its place
 * between chunks. feed() gathers the text of the kept columns in one row object, hands it to the
 * handler at each line break and empties it for the next row. finish() comes after the last chunk
 * and deals with a row that no line break ended. Either returns false as soon as the handler does.
 */
#include "csv/csv_rows.h"

#include <algorithm>
#include <cstring>

namespace corvane {

namespace {

// The first comma or line feed in [p, end), or end.
const char* next_separator(const char* p, const char* end) {
    while (p < end && *p != ',' && *p != '\n')
        ++p;
    return p;
}

} // namespace

bool CsvRowSplitter::end_row(CsvRowHandler& handler) {
    // Done before the blank test, so that a line of CR LF alone counts as blank. A field of 65536
    // bytes and its CR make 65537: the CR was never stored, and removing a byte would cut the
    // text.
    if (tail_cr_) { // the CR of a CR LF line end
        if (kept_[column_] && field_size_ <= longest_field)
            row_.bytes_.pop_back();
        --field_size_;
    }
    // A line holding only "" is not blank: field_quoted_ tells it from an empty line.
    const bool blank = column_ == 0 && field_size_ == 0 && !field_quoted_;
    end_field();
    row_.fields = column_ + extra_columns_;
    const bool go_on = blank || handler.row(row_);
    // The handler's field views point into these bytes, so text it needs after row() returns must
    // be copied.
    row_.bytes_.clear();
    row_.ends_.clear();
    row_.fields = 0;
    column_ = 0;
    extra_columns_ = 0;
    return go_on;
}

bool CsvRowSplitter::feed(std::string_view bytes, CsvRowHandler& handler) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        switch (state_) {
        case State::FieldStart:
            if (*p == '"') {
                state_ = State::Quoted;
                field_quoted_ = true;
                ++p;
                break;
            }
            state_ = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted:
        case State::AfterQuote:
            // Most fields are unquoted: they are read one after the other in this loop.
            for (;;) {
                const char* const stop = next_separator(p, end);
                if (stop > p) {
                    append(p, stop);
                    // Set only when bytes were added: if a chunk ends in CR and the next begins
                    // with LF, the flag from the first still holds.
                    tail_cr_ = stop[-1] == '\r';
                }
                p = stop;
                if (p == end)
                    break;
                state_ = State::FieldStart;
                if (*p++ != ',') {
                    if (!end_row(handler))
                        return false;
                    // Raised after the handler has run, so that row.line is the line the row
                    // started on.
                    row_.line = ++line_;
                    break;
                }
                end_field();
                if (p == end || *p == '"')
                    break;
                state_ = State::Unquoted;
            }
            break;
        case State::Quoted: {
            const auto* quote =
                static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
            const char* const stop = quote != nullptr ? quote : end;
            // Line breaks inside quotes end no row but are counted, which keeps the line numbers
            // of later rows right.
            line_ += std::count(p, stop, '\n');
            append(p, stop);
            tail_cr_ = false;
            p = stop;
            if (p < end) {
                // The next byte decides whether this quote closes the field or is doubled, and it
                // may only come with the next chunk.
                state_ = State::QuoteInQuoted;
                ++p;
            }
            break;
        }
        case State::QuoteInQuoted:
            if (*p == '"') { // a doubled quote is one quote of the text
                append(p, p + 1);
                state_ = State::Quoted;
                ++p;
            } else {
                // The byte is not consumed: the unquoted branch takes it, so "a"b reads as ab.
                state_ = State::AfterQuote;
            }
            break;
        }
    }
    return true;
}

bool CsvRowSplitter::finish(CsvRowHandler& handler) {
    ended_in_quotes_ = state_ == State::Quoted;
    if (ended_in_quotes_)
        return true;
    // After "a," the state is also FieldStart, but column_ is 1: that row is handed on with an
    // empty second field.
    const bool empty = state_ == State::FieldStart && column_ == 0;
    last_row_unended_ = !empty;
    if (empty)
        return true;
    state_ = State::FieldStart;
    return end_row(handler);
}

} // namespace corvane
