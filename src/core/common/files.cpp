#include "common/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace corvane {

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

static bool path_present(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

Status remove_file_and_wait(const std::string& path, std::chrono::milliseconds timeout) {
    if (!path_present(path))
        return {};
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Error{ErrorKind::Io, "Cannot delete " + system_error_text(path, errno)};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (path_present(path)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return Error{ErrorKind::Timeout, "Timed out waiting for " + path + " to be deleted"};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

Status write_file_atomically(const std::string& path, const std::string& content) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Error{ErrorKind::Io, "Cannot write " + system_error_text(path, errno)};
    const char* data = content.data();
    std::size_t left = content.size();
    int failure = 0;
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failure = errno;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    // The temporary file starts as 0600; settings are as readable as any other file.
    if (failure == 0) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temp.c_str());
        return Error{ErrorKind::Io, "Cannot write " + system_error_text(path, failure)};
    }
    return {};
}

} // namespace corvane
