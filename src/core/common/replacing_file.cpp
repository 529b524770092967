#include "common/replacing_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

ReplacingFile::ReplacingFile(std::string path)
    : path_(std::move(path)), temporary_(path_ + ".XXXXXX") {
    const int fd = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        temporary_.clear();
        return;
    }
    // mkstemp makes the file 0600; the file is meant to be as readable as any other.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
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

int ReplacingFile::commit() {
    if (!stream_)
        return error_;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!closed)
        error_ = errno;
    else if (::rename(temporary_.c_str(), path_.c_str()) != 0)
        error_ = errno;
    else
        temporary_.clear();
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
