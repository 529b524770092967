#pragma once

#include <string>

namespace corvane::test_support {

// A small tmpfs mounted on a folder for the life of the object. Only root (with the mount
// capability) can arrange it; mounted() tells whether it worked.
class TmpfsMount {
  public:
    TmpfsMount(std::string where, const std::string& size);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    // Makes the file system read-only, as a write-protected program folder is even for root.
    bool make_read_only();

  private:
    std::string where_;
    bool mounted_ = false;
    std::string error_;
};

// True when the folder refuses a new file, as it does for the program.
bool folder_refuses_writes(const std::string& folder);

} // namespace corvane::test_support
