#pragma once

#include <cstdio>
#include <string>

namespace corvane {

// A file written under a temporary name beside its path and renamed over the path once
// complete: a link at the path is replaced, never followed, and nobody sees half a file.
// Dropped without commit(), the temporary file is removed and the path keeps what it had.
class ReplacingFile {
  public:
    explicit ReplacingFile(std::string path);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // The stream to write to; null when the temporary file could not be made (see error()).
    std::FILE* stream() const { return stream_; }
    // The errno of the first failure: making the file, or the commit.
    int error() const { return error_; }
    // Closes the stream and puts the file in place of the path; 0 or an errno.
    int commit();

  private:
    void discard();

    std::string path_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    int error_ = 0;
};

} // namespace corvane
