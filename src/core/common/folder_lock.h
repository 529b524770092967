#pragma once

#include "common/result.h"

#include <string>
#include <utility>

namespace corvane {

inline constexpr const char* folder_lock_name = "/corvane.lock";

// One import or map build at a time in a program folder, across processes: they share
// temp.mp, run1.bat and the maps. The lock is an flock on a file in the folder, so it goes
// with the process that holds it, however that process ends; one that ends well removes
// the file.
class FolderLock {
  public:
    // Takes the lock of the folder, or says which process holds it. A folder where no lock
    // file can be made (read-only) gives a lock that holds nothing: nothing can be written
    // there for another process to spoil. A lock file there that this user may not write
    // (another user's) is never passed over: its live holder is named (its process, else
    // the file's owner), and the file of a holder that has gone is replaced.
    static Result<FolderLock> take(const std::string& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return fd_ >= 0; }

  private:
    FolderLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void release();

    int fd_ = -1;
    std::string path_;
};

// "Another Corvane is building in this folder (process N)."
std::string folder_busy_message(long pid);

} // namespace corvane
