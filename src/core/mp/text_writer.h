#pragma once

#include "common/replacing_file.h"
#include "common/result.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

// Replaces the content of a file with text and one CR LF.
Status Savetext(const std::string& path, std::string_view text);

// A text file written through one open, buffered stream. After the first failure the writer
// keeps that error and writes nothing more. The file is written under a temporary name and
// renamed over the old one when closed without a failure, so a link at the path is replaced,
// never followed, and a failed write leaves the old file as it was.
class TextWriter {
  public:
    explicit TextWriter(std::string path);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Appends text exactly as given (no line break added).
    void write_raw(std::string_view text);
    // Buffer for text that is to be written; flushed once it grows large.
    std::string& buffer() { return buffer_; }
    void flush_if_large();

    // Flushes and closes; the first failure of the writer's life, if any.
    Status close();
    bool failed() const { return !status_.ok(); }
    const Status& status() const { return status_; }

  private:
    void flush();
    std::string path_;
    std::unique_ptr<ReplacingFile> replacing_;
    std::FILE* file_ = nullptr;
    std::string buffer_;
    Status status_;
};

} // namespace corvane
