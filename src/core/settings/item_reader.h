#pragma once

#include "common/result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// Reads the comma- and line-separated items of a settings file. A text item starts after
// blanks and runs to the next comma or line end, trailing blanks dropped; a text item that
// starts with a double quote runs to the closing quote ("" inside stands for one quote).
class ItemReader {
  public:
    explicit ItemReader(std::string_view text) : text_(text) {}
    Result<std::string> next_text();
    Result<double> next_number();

  private:
    void skip_past_delimiter();
    std::string_view text_;
    std::size_t pos_ = 0;
};

// How a text is written so that the reader gives it back unchanged: as it is when it can be,
// quoted otherwise.
std::string settings_item_text(std::string_view text);

} // namespace corvane
