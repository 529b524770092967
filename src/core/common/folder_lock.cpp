#include "common/folder_lock.h"

#include "common/files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// The process named in the lock file; 0 when it names none.
long holder_of(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return 0;
    return std::strtol(text, nullptr, 10);
}

// An exclusive flock, without waiting; 0 or the errno.
int try_lock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

bool same_file(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void name_holder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
}

// "user (uid N)", or the uid alone for a user this system does not name.
std::string user_text(uid_t uid) {
    const std::string number = "uid " + std::to_string(uid);
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return std::string(found->pw_name) + " (" + number + ")";
    return number;
}

Error cannot_take(const std::string& path, uid_t owner) {
    return Error{ErrorKind::Invalid, "Another Corvane may be building in this folder: its lock " +
                                         path + " belongs to " + user_text(owner) +
                                         " and cannot be taken."};
}

// A lock file of another user that this one may not write. Its flock still tells whether
// its holder lives, for a read-only descriptor takes one as well: a live holder is named.
// The file of a holder that has gone is removed, so the caller makes its own; where the
// folder does not allow that, the flock on the read-only descriptor is the lock. Gives -1
// once the file is gone, or the descriptor that holds the lock.
Result<int> take_foreign_lock(const std::string& path, const struct stat& named) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return cannot_take(path, named.st_uid);
    if (const int error = try_lock(fd); error != 0) {
        const long holder = holder_of(fd);
        ::close(fd);
        if (error == EWOULDBLOCK && holder > 0)
            return Error{ErrorKind::Invalid, folder_busy_message(holder)};
        return cannot_take(path, named.st_uid);
    }
    if (!same_file(fd, path)) {
        ::close(fd);
        return -1; // replaced meanwhile: look again
    }
    if (::unlink(path.c_str()) == 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string folder_busy_message(long pid) {
    return "Another Corvane is building in this folder (process " + std::to_string(pid) + ").";
}

Result<FolderLock> FolderLock::take(const std::string& folder) {
    const std::string path = folder + folder_lock_name;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            const int error = errno;
            struct stat named {};
            // Another user's lock file, which this one may not write: whoever holds it, or
            // held it last, is writing in this folder.
            if ((error == EACCES || error == EPERM) && ::lstat(path.c_str(), &named) == 0 &&
                S_ISREG(named.st_mode)) {
                auto foreign = take_foreign_lock(path, named);
                if (!foreign)
                    return foreign.error();
                if (foreign.value() >= 0)
                    return FolderLock(foreign.value(), path);
                continue;
            }
            // Nothing can be written in such a folder for another process to spoil.
            if (error == EACCES || error == EROFS || error == EPERM || error == ENOENT)
                return FolderLock(-1, {});
            return Error{ErrorKind::Io, "Cannot lock " + system_error_text(path, error)};
        }
        if (const int error = try_lock(fd); error != 0) {
            const long holder = holder_of(fd);
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Error{ErrorKind::Invalid, folder_busy_message(holder)};
            return Error{ErrorKind::Io, "Cannot lock " + system_error_text(path, error)};
        }
        // The holder before us removes the file as it lets go: a lock on a file that no
        // longer has the name locks nothing, so try again with the file that has it now.
        if (same_file(fd, path)) {
            name_holder(fd);
            return FolderLock(fd, path);
        }
        ::close(fd);
    }
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (fd_ < 0)
        return;
    // Removed while still locked, so nobody takes a lock on a file about to lose its name.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

} // namespace corvane
