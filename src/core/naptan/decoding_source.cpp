#include "naptan/decoding_source.h"

#include "text/utf8.h"

#include <algorithm>
#include <cstring>

namespace corvane {

namespace {
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
} // namespace

int DecodingSource::read(char* out, int size) {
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
        const std::size_t kept =
            at_end_ || encoding_.bytes != SourceEncoding::Utf8 ? 0 : unfinished_utf8_end(bytes);
        decode(bytes.substr(0, bytes.size() - kept));
        std::memmove(bytes_.data(), bytes.data() + bytes.size() - kept, kept);
        carried_ = kept;
    }
    return true;
}

void DecodingSource::decode(std::string_view bytes) {
    append_decoded(decoded_, bytes, encoding_.bytes);
    const std::size_t within = bound_.feed(decoded_);
    decoded_.resize(within);
    lines_ += std::count(decoded_.begin(), decoded_.end(), '\n');
}

} // namespace corvane
