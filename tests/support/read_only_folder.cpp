/*
 * Fills a folder while it is still writable, then closes it to writes and tries to create a file
 * there, so that success rests on a refusal actually seen.
 */
#include "read_only_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test_support {

ReadOnlyFolder::ReadOnlyFolder(const std::string& path, const std::function<void()>& fill)
    : path_(path) {
    if (::geteuid() == 0) {
        mount_ = std::make_unique<TmpfsMount>(path, "1m");
        if (!mount_->mounted()) {
            why_not_ = "a read-only folder for root needs a tmpfs: " + mount_->error();
            return;
        }
        fill();
        if (!mount_->make_read_only()) {
            why_not_ = mount_->error();
            return;
        }
    } else {
        fill();
        ::chmod(path.c_str(), 0555);
    }
    arranged_ = folder_refuses_writes(path);
    if (!arranged_)
        why_not_ = "the folder still takes new files";
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // The unmount comes first, so that the chmod reaches the folder underneath and not the
    // read-only tmpfs.
    mount_.reset();
    ::chmod(path_.c_str(), 0755);
}

} // namespace corvane::test_support
