#include "naptan/stream_source.h"

#include <algorithm>
#include <cstring>

namespace corvane {

StreamSource::StreamSource(ChunkInput& input, std::size_t chunk_size, StopPointSink& sink,
                           StopPointReadSummary& summary)
    : input_(input), sink_(sink), summary_(summary),
      buffer_(std::max<std::size_t>(chunk_size, 64)) {}

bool StreamSource::start() {
    return refill();
}

bool StreamSource::restart(std::string_view prefix, std::uint64_t offset) {
    prefix_ = prefix;
    scan_.restart(); // the bytes from offset on are read, and watched, once more
    offset_ = 0;
    length_ = 0;
    at_end_ = false;
    position_ = offset;
    if (!input_.seek(offset)) {
        failed_ = true;
        going_ = false;
        return false;
    }
    return true;
}

int StreamSource::read(char* out, int size) {
    if (!prefix_.empty()) {
        const std::size_t count = std::min(static_cast<std::size_t>(size), prefix_.size());
        std::memcpy(out, prefix_.data(), count);
        prefix_.remove_prefix(count);
        return static_cast<int>(count);
    }
    if (offset_ == length_ && !at_end_ && !refill())
        return failed_ ? -1 : 0;
    const std::size_t count = std::min(static_cast<std::size_t>(size), length_ - offset_);
    std::memcpy(out, buffer_.data() + offset_, count);
    offset_ += count;
    return static_cast<int>(count);
}

void StreamSource::scan_rest() {
    if (scan_.found() || failed_)
        return;
    offset_ = length_; // the scan has seen the whole buffer when it was read
    while (!at_end_ && !scan_.found()) {
        const long got = input_.read(buffer_.data(), buffer_.size());
        if (got <= 0)
            return;
        position_ += static_cast<std::uint64_t>(got);
        scan_.feed({buffer_.data(), static_cast<std::size_t>(got)});
    }
}

bool StreamSource::refill() {
    offset_ = 0;
    length_ = 0;
    if (position_ > 0) { // not before the first chunk: nothing has happened yet
        summary_.bytes_read = std::max(summary_.bytes_read, input_.progress(position_));
        sink_.progress(summary_.bytes_read, summary_.file_size);
        if (!sink_.keep_going()) {
            going_ = false;
            return false;
        }
    }
    const long got = input_.read(buffer_.data(), buffer_.size());
    if (got < 0) {
        failed_ = true;
        going_ = false;
        return false;
    }
    length_ = static_cast<std::size_t>(got);
    at_end_ = got == 0;
    position_ += length_;
    summary_.bytes_read = std::max(summary_.bytes_read, input_.progress(position_));
    // The marker counts only for a document that gave no StopPoint: once one is read, the
    // rest of the file need not be searched.
    if (summary_.read == 0)
        scan_.feed({buffer_.data(), length_});
    return true;
}

} // namespace corvane
