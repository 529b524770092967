#include "common/replacing_file.h"

#include "common/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// Renames, refusing to replace a file when it is to be kept. A file system that cannot
// refuse by itself (some device file systems) is asked just before.
int rename_into_place(const std::string& from, const std::string& to,
                      ReplacingFile::Existing existing) {
    if (existing == ReplacingFile::Existing::Replace)
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (path_present(to))
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

ReplacingFile::ReplacingFile(std::string path, Sync sync)
    : path_(std::move(path)), temporary_(path_ + ".XXXXXX"), sync_(sync) {
    make();
}

ReplacingFile::ReplacingFile(std::string path, std::string temporary_pattern, Sync sync)
    : path_(std::move(path)), temporary_(std::move(temporary_pattern)), sync_(sync) {
    make();
}

namespace {
// The process's umask, read where Linux shows it: reading it with umask() means setting it
// for a moment, for every thread, and a file another thread made meanwhile would get 0666.
mode_t current_umask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(0); // a kernel without the line, before 4.7
    ::umask(mask);
    return mask;
}
} // namespace

void ReplacingFile::make() {
    // Close-on-exec: the map compiler and any other child must not hold the file open.
    const int fd = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        temporary_.clear();
        return;
    }
    // mkstemp makes the file 0600; the file is meant to be as readable as any other.
    ::fchmod(fd, 0666 & ~current_umask());
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        error_ = errno;
        ::close(fd);
        discard();
    }
}

ReplacingFile::~ReplacingFile() {
    discard();
}

int ReplacingFile::descriptor() const {
    return stream_ ? ::fileno(stream_) : -1;
}

int ReplacingFile::finish() {
    if (finished_ || !stream_)
        return error_;
    finished_ = true;
    if (std::fflush(stream_) != 0)
        error_ = errno;
    // EINVAL: the file system cannot sync (some device file systems); the rename still
    // happens after the writes.
    if (error_ == 0 && sync_ == Sync::Yes && ::fsync(::fileno(stream_)) != 0 && errno != EINVAL)
        error_ = errno;
    if (std::fclose(stream_) != 0 && error_ == 0)
        error_ = errno;
    stream_ = nullptr;
    return error_;
}

int ReplacingFile::commit(Existing existing) {
    if (temporary_.empty())
        return error_;
    if (finish() == 0) {
        error_ = rename_into_place(temporary_, path_, existing);
        if (error_ == 0)
            temporary_.clear();
    }
    discard();
    return error_;
}

void ReplacingFile::discard() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace corvane
