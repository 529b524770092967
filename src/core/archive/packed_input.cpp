/*
 * Gives a packed file as a stream of its unpacked bytes, which derived classes supply through
 * unpack() and rewind(). read() keeps position_ in step with the bytes handed out. seek() and
 * check_rest() go through it, so both unpack whatever they pass over.
 */
#include "archive/packed_input.h"

#include "archive/archive_input.h"
#include "archive/gzip_input.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace corvane {

PackedInput::PackedInput(std::string path) : path_(std::move(path)) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0)
        packed_size_ = static_cast<std::uint64_t>(info.st_size);
}

void PackedInput::fail(bool damage, const std::string& why) {
    damaged_ = damage;
    error_ = damage ? path_ + " is damaged: " + why : "Cannot read " + path_ + ": " + why;
}

long PackedInput::read(char* buffer, std::size_t size) {
    if (!opened_)
        return -1;
    const long got = unpack(buffer, size);
    if (got > 0)
        position_ += static_cast<std::uint64_t>(got);
    return got;
}

bool PackedInput::seek(std::uint64_t offset) {
    // Going back means unpacking again from the start: at 100, seek(40) rewinds and unpacks 40
    // bytes, while seek(150) unpacks 50 more. An input that is not open is tried afresh, whatever
    // the offset.
    if (offset < position_ || !opened_) {
        damaged_ = false;
        opened_ = rewind();
        position_ = 0;
        if (!opened_)
            return false;
    }
    std::array<char, 64 << 10> scratch{};
    while (position_ < offset) {
        const long got = read(scratch.data(), static_cast<std::size_t>(std::min<std::uint64_t>(
                                                  scratch.size(), offset - position_)));
        if (got < 0)
            return false;
        if (got == 0)
            break; // a seek past the end reads nothing more, as on a file
    }
    return true;
}

// Reads to the end because damage may show only after the last bytes, as with a checksum. The
// position stays at the end, so reading again needs a seek back.
Status PackedInput::check_rest() {
    std::array<char, 64 << 10> scratch{};
    for (;;) {
        const long got = read(scratch.data(), scratch.size());
        if (got < 0)
            return Error{ErrorKind::Invalid, error_};
        if (got == 0)
            return {};
    }
}

std::unique_ptr<PackedInput> open_packed_input(const std::string& path, Packing packing,
                                               const std::string& member) {
    if (packing == Packing::Gzip)
        return std::make_unique<GzipInput>(path);
    return std::make_unique<ArchiveInput>(path, packing, member);
}

} // namespace corvane
