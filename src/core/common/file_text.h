#pragma once

#include "common/result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// The whole content of a file, taken byte for byte, in memory of its own.
class FileText {
  public:
    FileText() = default;
    FileText(FileText&& other) noexcept;
    FileText& operator=(FileText&& other) noexcept;
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;
    ~FileText();

    // Memory for size bytes, or an error; the text is empty until set_length.
    static Result<FileText> allocate(std::size_t size);
    char* data() { return data_; }
    void set_length(std::size_t length) { length_ = length < size_ ? length : size_; }

    std::string_view view() const { return {data_, length_}; }
    bool empty() const { return length_ == 0; }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;   // mapped
    std::size_t length_ = 0; // holding text
};

// The bytes of an input from where it stands to its end; a failure keeps the bytes read before
// it, with the input's message.
class ChunkInput;
struct InputText {
    FileText text;
    std::string error;
};
InputText read_all(ChunkInput& input);

// Reads a whole file with one read. A path without a plain file gives an empty text and no
// error; a file that cannot be opened or read gives the error.
Result<FileText> loadtext(const std::string& path);

} // namespace corvane
