#pragma once

#include <cstdio>
#include <string>

namespace corvane {

// A file written under a temporary name beside its path and renamed over the path once
// complete: a link at the path is replaced, never followed, and nobody sees half a file.
// Dropped without commit(), the temporary file is removed and the path keeps what it had.
// This is the one place where a file is replaced: the settings, the map source, run1.bat
// and the copy of a map onto a device all go through it.
class ReplacingFile {
  public:
    // Whether the content reaches the disk before the rename. Files that hold what the user
    // chose (settings, a map on a device) are synced, so that a crash or a device pulled out
    // leaves the old file or the new one, never an empty one; files the program writes afresh
    // before each use (the map source, run1.bat) are not, which keeps a large import fast.
    enum class Sync { No, Yes };
    // What commit() does when a file is already at the path.
    enum class Existing { Replace, Keep };

    // The temporary file is the path followed by a dot and six characters.
    explicit ReplacingFile(std::string path, Sync sync = Sync::No);
    // The temporary file is named by a pattern ending in "XXXXXX", in the folder of the path.
    ReplacingFile(std::string path, std::string temporary_pattern, Sync sync);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // The stream to write to; null when the temporary file could not be made (see error()).
    std::FILE* stream() const { return stream_; }
    // The descriptor under the stream, for writing past it; -1 without a stream.
    int descriptor() const;
    // The errno of the first failure: making the file, finishing it or the commit.
    int error() const { return error_; }

    // Flushes and closes the file, synced when asked: it is then complete under its
    // temporary name. 0 or an errno. Called by commit() when not called before.
    int finish();
    // Puts the file in place of the path; 0 or an errno (EEXIST when a file is there and
    // is to be kept).
    int commit(Existing existing = Existing::Replace);

  private:
    void make();
    void discard();

    std::string path_;
    std::string temporary_;
    Sync sync_;
    std::FILE* stream_ = nullptr;
    bool finished_ = false;
    int error_ = 0;
};

} // namespace corvane
