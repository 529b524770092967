/*
 * Mounts a small tmpfs over a folder, can turn it read-only once it is filled, and probes whether
 * a folder takes new files; a failed mount or remount leaves its reason in error_.
 */
#include "tmpfs_mount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace corvane::test_support {

TmpfsMount::TmpfsMount(std::string where, const std::string& size) : where_(std::move(where)) {
    if (::geteuid() != 0) {
        error_ = "not running as root";
        return;
    }
    const std::string options = "size=" + size + ",mode=0755";
    if (::mount("tmpfs", where_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        error_ = std::string("mount: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

TmpfsMount::~TmpfsMount() {
    // MNT_DETACH takes the mount out of the tree even while something still holds a file open in
    // it.
    if (mounted_)
        ::umount2(where_.c_str(), MNT_DETACH);
}

bool TmpfsMount::make_read_only() {
    if (!mounted_)
        return false;
    // A remount sets the flags anew, so nosuid and nodev are repeated to keep them.
    if (::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                nullptr) != 0) {
        error_ = std::string("remount: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool folder_refuses_writes(const std::string& folder) {
    const std::string probe = folder + "/.write-probe";
    // With O_EXCL the unlink below can only remove a file created here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

} // namespace corvane::test_support
