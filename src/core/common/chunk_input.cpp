/*
 * Serves bytes from a file or from memory through the same read and seek calls. FileInput opens
 * its file in the constructor, which reports failure only through opened() and error(), so ask
 * before reading. MemoryInput borrows its bytes, which must outlive it.
 */
#include "common/chunk_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvane {

std::size_t read_up_to(ChunkInput& input, char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const long more = input.read(buffer + got, size - got);
        // The end and a failure both stop the loop; a failure leaves its message in input.error().
        if (more <= 0)
            break;
        got += static_cast<std::size_t>(more);
    }
    return got;
}

namespace {
// Uses errno, so it has to follow the failed call directly.
std::string system_message(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}
} // namespace

FileInput::FileInput(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = system_message("Cannot open", path);
        return;
    }
    struct stat info {};
    // If fstat fails, size_ stays 0; read() does not depend on it.
    if (::fstat(fd_, &info) == 0)
        size_ = static_cast<std::uint64_t>(info.st_size);
}

FileInput::~FileInput() {
    if (fd_ >= 0)
        ::close(fd_);
}

long FileInput::read(char* buffer, std::size_t size) {
    ssize_t got = 0;
    do
        got = ::read(fd_, buffer, size);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        error_ = system_message("Cannot read", path_);
    return static_cast<long>(got);
}

bool FileInput::seek(std::uint64_t offset) {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0)
        return true;
    error_ = system_message("Cannot read", path_);
    return false;
}

long MemoryInput::read(char* buffer, std::size_t size) {
    // offset_ never passes the end, because seek clamps it, so this subtraction cannot wrap.
    const std::size_t count = std::min(size, bytes_.size() - offset_);
    std::memcpy(buffer, bytes_.data() + offset_, count);
    offset_ += count;
    return static_cast<long>(count);
}

bool MemoryInput::seek(std::uint64_t offset) {
    offset_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
    return true;
}

} // namespace corvane
