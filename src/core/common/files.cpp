/*
 * Looks up, removes and replaces files through system calls. Presence is tested in two ways:
 * plain_file_exists follows symbolic links and wants a regular file, while path_present looks at
 * the link itself. Failed system calls come back as a Status whose text names the path and the
 * errno description.
 */
#include "common/files.h"

#include "common/replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace corvane {

std::string_view base_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool plain_file_exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool is_openable_source(const std::string& path) {
    return plain_file_exists(path) && path.find('*') == std::string::npos;
}

std::string system_error_text(const std::string& path, int error_number) {
    return path + ": " + std::strerror(error_number);
}

bool path_present(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

Status remove_file_and_wait(const std::string& path, std::chrono::milliseconds timeout) {
    if (!path_present(path))
        return {};
    // ENOENT means the file went away after the check above, which is the result wanted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Error{ErrorKind::Io, "Cannot delete " + system_error_text(path, errno)};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Presence is tested before the deadline, so even a zero timeout succeeds once the file is
    // gone.
    while (path_present(path)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return Error{ErrorKind::Timeout, "Timed out waiting for " + path + " to be deleted"};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

Status write_file_atomically(const std::string& path, const std::string& content) {
    ReplacingFile file(path, ReplacingFile::Sync::Yes);
    int failure = file.error();
    // A short write must leave failure nonzero, or the commit below would run; EIO fills in when
    // errno is 0.
    if (failure == 0 &&
        std::fwrite(content.data(), 1, content.size(), file.stream()) != content.size())
        failure = errno != 0 ? errno : EIO;
    if (failure == 0)
        failure = file.commit();
    if (failure != 0)
        return Error{ErrorKind::Io, "Cannot write " + system_error_text(path, failure)};
    return {};
}

} // namespace corvane
