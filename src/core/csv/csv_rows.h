#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One row of a CSV file, its quoting undone: the fields the splitter keeps, by column.
class CsvRow {
  public:
    std::int64_t line = 0;  // the physical line the row starts on, from 1
    std::size_t fields = 0; // how many fields the row has, kept or not

    // The text of a kept column; empty for a column the splitter does not keep or the row
    // does not reach.
    std::string_view field(std::size_t column) const {
        if (column >= ends_.size())
            return {};
        const std::size_t begin = column == 0 ? 0 : ends_[column - 1];
        return std::string_view(bytes_).substr(begin, ends_[column] - begin);
    }

  private:
    friend class CsvRowSplitter;
    std::string bytes_;             // the kept fields one after the other
    std::vector<std::size_t> ends_; // where the text of each column ends in bytes_
};

// What the splitter hands each row to. Returning false ends the splitting.
class CsvRowHandler {
  public:
    virtual ~CsvRowHandler() = default;
    virtual bool row(const CsvRow& row) = 0;
};

// Cuts CSV text, handed on in chunks of any size, into rows by RFC 4180: fields separated by
// commas, rows by line breaks (LF or CR LF), a field in double quotes may hold commas, line
// breaks and doubled quotes. As most readers do, a quote inside an unquoted field, and text
// after a closing quote, are taken as they are. A blank line is no row. Only the bytes of the
// kept columns are stored, each up to longest_field bytes (a field left open by a stray quote
// may run to the end of the file).
class CsvRowSplitter {
  public:
    static constexpr std::size_t longest_field = 64 * 1024;
    // Columns beyond this are counted, never stored.
    static constexpr std::size_t most_columns = 4096;

    CsvRowSplitter() {
        row_.line = 1;
        kept_.fill(true);
        kept_[most_columns] = false;
    }

    // Every column is kept until keep_columns says otherwise.
    void keep_columns(const std::vector<bool>& kept) {
        kept_.fill(false);
        for (std::size_t i = 0; i < kept.size() && i < most_columns; ++i)
            kept_[i] = kept[i];
        row_.ends_.reserve(kept.size());
    }

    // False once the handler asked to stop.
    bool feed(std::string_view bytes, CsvRowHandler& handler);
    // At the end of the text: a last row without a line break is handed on. False when the
    // handler asked to stop.
    bool finish(CsvRowHandler& handler);

    // The text ended inside a quoted field, whose row starts on open_row_line().
    bool ended_in_quotes() const { return ended_in_quotes_; }
    // The last row was not ended by a line break.
    bool last_row_unended() const { return last_row_unended_; }
    std::int64_t open_row_line() const { return row_.line; }

  private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuote };

    // Both run for every field of a national export: they stay in the header to be inlined.
    void append(const char* begin, const char* end) {
        const auto size = static_cast<std::size_t>(end - begin);
        if (kept_[column_] && field_size_ < longest_field)
            row_.bytes_.append(
                begin, size < longest_field - field_size_ ? size : longest_field - field_size_);
        field_size_ += size;
    }
    void end_field() {
        // Columns the splitter does not keep still take their place, with no text.
        if (column_ < most_columns) {
            row_.ends_.push_back(row_.bytes_.size());
            ++column_;
        } else {
            ++extra_columns_;
        }
        field_size_ = 0;
        field_quoted_ = false;
        tail_cr_ = false;
    }
    bool end_row(CsvRowHandler& handler);

    // By column, and false for those past most_columns (the last entry).
    std::array<bool, most_columns + 1> kept_{};
    std::size_t extra_columns_ = 0;
    CsvRow row_;
    State state_ = State::FieldStart;
    std::int64_t line_ = 1;
    std::size_t column_ = 0;
    std::size_t field_size_ = 0; // bytes of the field so far, stored or not
    bool field_quoted_ = false;
    bool tail_cr_ = false; // the field so far ends in a CR outside quotes
    bool ended_in_quotes_ = false;
    bool last_row_unended_ = false;
};

} // namespace corvane
