#include "naptan/decoding_source.h"

#include "text/utf8.h"

#include <algorithm>
#include <cstring>

namespace corvane {

namespace {
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
} // namespace

int DecodingSource::read(char* out, int size) {
    if (offset_ == decoded_.size() && carried_ == 0 && !first_ && !encoding_.utf16 && !at_end_ &&
        !bound_.exceeded()) {
        // Nearly every chunk of an export is ASCII, which is UTF-8 as it is: it goes to the
        // parser without being copied again.
        const int got = raw_.read(out, size);
        if (got <= 0) {
            failed_ = got < 0;
            at_end_ = got == 0;
            return got;
        }
        const std::string_view bytes(out, static_cast<std::size_t>(got));
        if (is_ascii(bytes)) {
            const std::size_t within = bound_.feed(bytes);
            lines_ += std::count(bytes.begin(), bytes.begin() + static_cast<long>(within), '\n');
            return static_cast<int>(within);
        }
        decoded_.clear();
        offset_ = 0;
        take(bytes);
    }
    if (offset_ == decoded_.size() && !fill(static_cast<std::size_t>(size)))
        return failed_ ? -1 : 0;
    const std::size_t count = std::min(static_cast<std::size_t>(size), decoded_.size() - offset_);
    std::memcpy(out, decoded_.data() + offset_, count);
    offset_ += count;
    return static_cast<int>(count);
}

bool DecodingSource::fill(std::size_t size) {
    decoded_.clear();
    offset_ = 0;
    while (decoded_.empty()) {
        if (at_end_ || failed_ || bound_.exceeded())
            return false;
        bytes_.resize(std::max(bytes_.size(), carried_ + size));
        const int got = raw_.read(bytes_.data() + carried_, static_cast<int>(size));
        if (got < 0) {
            failed_ = true;
            return false;
        }
        at_end_ = got == 0;
        std::string_view bytes(bytes_.data(), carried_ + static_cast<std::size_t>(got));
        if (encoding_.utf16) {
            decoded_.assign(bytes);
            carried_ = 0;
            continue;
        }
        if (first_) {
            if (bytes.size() < byte_order_mark.size() && !at_end_) {
                carried_ = bytes.size();
                continue;
            }
            first_ = false;
            if (bytes.starts_with(byte_order_mark))
                bytes.remove_prefix(byte_order_mark.size());
        }
        take(bytes);
    }
    return true;
}

void DecodingSource::take(std::string_view bytes) {
    const std::size_t kept =
        at_end_ || encoding_.bytes != SourceEncoding::Utf8 ? 0 : unfinished_utf8_end(bytes);
    decode(bytes.substr(0, bytes.size() - kept));
    bytes_.resize(std::max(bytes_.size(), kept));
    std::memmove(bytes_.data(), bytes.data() + bytes.size() - kept, kept);
    carried_ = kept;
}

void DecodingSource::decode(std::string_view bytes) {
    const std::size_t start = decoded_.size();
    append_decoded(decoded_, bytes, encoding_.bytes);
    const std::size_t within = start + bound_.feed(std::string_view(decoded_).substr(start));
    decoded_.resize(within);
    lines_ += std::count(decoded_.begin() + static_cast<long>(start), decoded_.end(), '\n');
}

} // namespace corvane
