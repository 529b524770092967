#pragma once

#include "common/result.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

// The whole content of a file, taken byte for byte.
class FileText {
  public:
    FileText() = default;
    FileText(std::unique_ptr<char[]> data, std::size_t size) : data_(std::move(data)), size_(size) {}
    static FileText copy_of(std::string_view text);

    std::string_view view() const { return {data_.get(), size_}; }
    bool empty() const { return size_ == 0; }

  private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

// Reads a whole file with one read. A path without a plain file gives an empty text and no
// error; a file that cannot be opened or read gives the error.
Result<FileText> loadtext(const std::string& path);

} // namespace corvane
