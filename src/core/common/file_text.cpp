#include "common/file_text.h"

#include "common/chunk_input.h"
#include "common/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace corvane {

FileText::FileText(FileText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      length_(std::exchange(other.length_, 0)) {}

FileText& FileText::operator=(FileText&& other) noexcept {
    if (this != &other) {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(length_, other.length_);
    }
    return *this;
}

FileText::~FileText() {
    if (data_)
        ::munmap(data_, size_);
}

Result<FileText> FileText::allocate(std::size_t size) {
    FileText text;
    if (size == 0)
        return text;
    // Memory faulted in in one go takes a large read far faster than fresh heap pages touched
    // one by one. (A mapping of the file itself would crash when another program cut the file
    // short while it is parsed.)
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED)
        return Error{ErrorKind::Io, std::string("Out of memory: ") + std::strerror(errno)};
    text.data_ = static_cast<char*>(memory);
    text.size_ = size;
    return text;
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

InputText read_all(ChunkInput& input) {
    InputText all;
    std::size_t length = 0;
    // Room for the size the input gives and a little more, doubled whenever it fills: the size
    // of an unpacking input is only a guess, and one that a packed file's header claims is
    // not taken beyond 1 GiB before the bytes are there.
    std::size_t room =
        static_cast<std::size_t>(std::min<std::uint64_t>(input.size(), std::uint64_t{1} << 30)) +
        (64 << 10);
    for (;;) {
        if (length == room || all.text.data() == nullptr) {
            room = all.text.data() == nullptr ? room : 2 * room;
            auto bigger = FileText::allocate(room);
            if (!bigger) {
                all.error = bigger.error().message;
                break;
            }
            if (length > 0)
                std::memcpy(bigger.value().data(), all.text.data(), length);
            all.text = std::move(bigger).value();
        }
        const long got = input.read(all.text.data() + length, room - length);
        if (got < 0)
            all.error = input.error();
        if (got <= 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    all.text.set_length(length);
    return all;
}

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
    auto text = FileText::allocate(static_cast<std::size_t>(info.st_size));
    if (!text)
        return Error{ErrorKind::Io, "Cannot read " + path + ": " + text.error().message};
    FileText& buffer = text.value();
    const auto size = static_cast<std::size_t>(info.st_size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.fd, buffer.data() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Error{ErrorKind::Io, "Cannot read " + system_error_text(path, errno)};
        if (got == 0)
            break; // the file shrank while it was read: keep what was there
        done += static_cast<std::size_t>(got);
    }
    buffer.set_length(done);
    return text;
}

} // namespace corvane
