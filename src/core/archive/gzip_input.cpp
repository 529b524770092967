#include "archive/gzip_input.h"

#include "common/chunk_input.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace corvane {

struct GzipInput::Stream {
    z_stream z{};
    bool started = false;
};

namespace {
constexpr std::size_t packed_chunk = 256 << 10;
constexpr int gzip_window = 15 + 16; // the largest window, with the gzip header and trailer
} // namespace

GzipInput::GzipInput(std::string path)
    : PackedInput(std::move(path)), stream_(std::make_unique<Stream>()), packed_(packed_chunk),
      size_(packed_size()) {
    // The trailer's last four bytes: the unpacked length, least significant byte first.
    FileInput file(this->path());
    unsigned char length[4] = {};
    if (packed_size() >= 18 && file.seek(packed_size() - 4) &&
        file.read(reinterpret_cast<char*>(length), 4) == 4)
        size_ = std::max<std::uint64_t>(
            size_, std::uint64_t{length[0]} | std::uint64_t{length[1]} << 8 |
                       std::uint64_t{length[2]} << 16 | std::uint64_t{length[3]} << 24);
    set_opened(rewind());
}

GzipInput::~GzipInput() {
    if (stream_->started)
        inflateEnd(&stream_->z);
}

bool GzipInput::rewind() {
    z_stream& z = stream_->z;
    if (!stream_->started) {
        if (inflateInit2(&z, gzip_window) != Z_OK) {
            fail(false, "out of memory");
            return false;
        }
        stream_->started = true;
    } else {
        inflateReset(&z);
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    packed_read_ = 0;
    in_member_ = true;
    at_end_ = false;
    damage_ahead_.clear();
    file_ = std::make_unique<FileInput>(path());
    if (!file_->opened()) {
        error_ = file_->error();
        return false;
    }
    return true;
}

long GzipInput::refill() {
    const long got = file_->read(reinterpret_cast<char*>(packed_.data()), packed_.size());
    if (got < 0) {
        error_ = file_->error();
        return got;
    }
    stream_->z.next_in = packed_.data();
    stream_->z.avail_in = static_cast<uInt>(got);
    packed_read_ += static_cast<std::uint64_t>(got);
    return got;
}

long GzipInput::unpack(char* buffer, std::size_t size) {
    z_stream& z = stream_->z;
    const auto room = static_cast<uInt>(std::min<std::size_t>(size, UINT_MAX));
    if (!damage_ahead_.empty()) {
        fail(true, damage_ahead_);
        return -1;
    }
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = room;
    while (z.avail_out == room && !at_end_) {
        // Nothing is unpacked yet in this call when more packed bytes are needed.
        if (z.avail_in == 0) {
            const long got = refill();
            if (got < 0)
                return -1;
            if (got == 0 && in_member_) {
                fail(true, "the file is cut short");
                return -1;
            }
            if (got == 0) {
                at_end_ = true;
                break;
            }
        }
        if (!in_member_) {
            // Another member follows, as in files joined with cat; anything else after the
            // last member is not gzip data and ends the bytes, as gzip itself takes it.
            if (z.next_in[0] != 0x1F) {
                at_end_ = true;
                break;
            }
            inflateReset(&z);
            in_member_ = true;
        }
        const int got = inflate(&z, Z_NO_FLUSH);
        if (got == Z_STREAM_END) {
            in_member_ = false;
        } else if (got == Z_MEM_ERROR) {
            fail(false, "out of memory");
            return -1;
        } else if (got != Z_OK && got != Z_BUF_ERROR) {
            const std::string why = z.msg != nullptr ? z.msg : "not gzip data";
            // The bytes unpacked before the damage was found go first.
            if (z.avail_out < room) {
                damage_ahead_ = why;
                break;
            }
            fail(true, why);
            return -1;
        }
    }
    return static_cast<long>(room - z.avail_out);
}

std::uint64_t GzipInput::progress(std::uint64_t) const {
    return packed_read_ - stream_->z.avail_in;
}

} // namespace corvane
