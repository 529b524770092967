/*
 * Holds text as an owned buffer plus its length, copied from a view or read from a file. loadtext
 * checks the path first, then the opened descriptor, as the file may change in between. That
 * descriptor's size sets the buffer, which a loop fills.
 */
#include "import/file_text.h"

#include "common/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

FileText FileText::copy_of(std::string_view text) {
    // Not zeroed, as the copy fills it; no terminator is added, so the size alone marks the end.
    auto data = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(data.get(), text.data(), text.size());
    return FileText(std::move(data), text.size());
}

namespace {
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};
} // namespace

Result<FileText> loadtext(const std::string& path) {
    if (!plain_file_exists(path))
        return FileText();
    // O_NONBLOCK keeps a FIFO swapped in after the check from blocking the open.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        return Error{ErrorKind::Io, "Cannot open " + system_error_text(path, errno)};
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return Error{ErrorKind::Io, "Cannot read " + system_error_text(path, errno)};
    if (!S_ISREG(info.st_mode))
        return Error{ErrorKind::Io, "Cannot read " + path + ": not a regular file"};
    const auto size = static_cast<std::size_t>(info.st_size);
    auto data = std::make_unique_for_overwrite<char[]>(size);
    std::size_t done = 0;
    // A read may return less than asked: for size 10, after 4 bytes the next asks for 6 at offset
    // 4. Bytes appended after fstat are left out.
    while (done < size) {
        const ssize_t got = ::read(file.fd, data.get() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Error{ErrorKind::Io, "Cannot read " + system_error_text(path, errno)};
        if (got == 0)
            break; // the file shrank while it was read: keep what was there
        done += static_cast<std::size_t>(got);
    }
    return FileText(std::move(data), done);
}

} // namespace corvane
