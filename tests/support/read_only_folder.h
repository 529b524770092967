#pragma once

#include "tmpfs_mount.h"

#include <functional>
#include <memory>
#include <string>

namespace corvane::test_support {

// A program folder that refuses every write, with the files that fill() put there before.
// Root ignores permission bits, so for root the folder is a tmpfs remounted read-only;
// for anyone else the bits do. arranged() is false when neither could be set up.
class ReadOnlyFolder {
  public:
    ReadOnlyFolder(const std::string& path, const std::function<void()>& fill);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool arranged() const { return arranged_; }
    const std::string& why_not() const { return why_not_; }

  private:
    std::string path_;
    std::unique_ptr<TmpfsMount> mount_;
    bool arranged_ = false;
    std::string why_not_;
};

} // namespace corvane::test_support
