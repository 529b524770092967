/*
 * Feeds the parser through read, which hands out what is left in decoded_ and has fill replace it
 * once offset_ reaches its end. A character cut in two by a raw read waits at the front of bytes_,
 * counted by carried_, and is joined to the bytes of the next read. Text goes through bound_ once
 * and in order, since the attribute count carries over from piece to piece. Past the bound, what
 * was decoded before the cut is still delivered, then read returns 0 as at a normal end.
 */
#include "naptan/decoding_source.h"

#include "text/source_encoding.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstring>

namespace corvane {

namespace {} // namespace

int DecodingSource::read(char* out, int size) {
    // Carried bytes rule this path out, because a chunk read straight into out would overtake
    // them; so does the first read, which may hold a byte order mark.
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
    // Also reached when the chunk just taken gave no text, say one that is only the start of a
    // character: returning 0 then would look like the end.
    if (offset_ == decoded_.size() && !fill(static_cast<std::size_t>(size)))
        return failed_ ? -1 : 0;
    // Decoding can lengthen text (the Windows-1252 byte 0x80 becomes three bytes), so what does
    // not fit in out stays for later calls.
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
        // The end does not leave the loop yet: carried bytes go through one last pass that keeps
        // nothing back.
        at_end_ = got == 0;
        std::string_view bytes(bytes_.data(), carried_ + static_cast<std::size_t>(got));
        if (first_) {
            // Too short to tell whether a mark is there, so everything is carried and looked at
            // again with more bytes.
            if (bytes.size() < utf8_byte_order_mark.size() && !at_end_) {
                carried_ = bytes.size();
                continue;
            }
            first_ = false;
            if (encoding_.utf16)
                bytes.remove_prefix(utf16_start(bytes));
            else if (bytes.starts_with(utf8_byte_order_mark))
                bytes.remove_prefix(utf8_byte_order_mark.size());
        }
        if (encoding_.utf16)
            take_utf16(bytes);
        else
            take(bytes);
    }
    return true;
}

void DecodingSource::take(std::string_view bytes) {
    const std::size_t kept =
        at_end_ || encoding_.bytes != SourceEncoding::Utf8 ? 0 : unfinished_utf8_end(bytes);
    decode(bytes.substr(0, bytes.size() - kept));
    // When bytes is a view of bytes_, kept is no larger than the buffer, so this cannot reallocate
    // under the view; the ranges may overlap, hence memmove.
    bytes_.resize(std::max(bytes_.size(), kept));
    std::memmove(bytes_.data(), bytes.data() + bytes.size() - kept, kept);
    carried_ = kept;
}

std::size_t DecodingSource::utf16_start(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Without a mark, a zero first byte means high byte first: 00 3C is "<" in big-endian order.
    big_endian_ = (byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0 && byte(1) != 0);
    const bool mark = (byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0xFF && byte(1) == 0xFE);
    return mark ? 2 : 0;
}

// Two bytes a unit, a surrogate pair one character; a unit that is half a pair without the
// other half is U+FFFD, as libxml2 would refuse it.
void DecodingSource::take_utf16(std::string_view bytes) {
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(big_endian_ ? first << 8 | second : second << 8 | first);
    };
    const std::size_t start = decoded_.size();
    std::size_t at = 0;
    while (at + 1 < bytes.size()) {
        const char32_t c = unit(at);
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (at + 3 >= bytes.size() && !at_end_)
                break; // the other half comes with the next read
            const char32_t low = at + 3 < bytes.size() ? unit(at + 2) : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                append_utf8(decoded_, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                at += 4;
                continue;
            }
        }
        // Only the lone half is replaced; the unit after it is read in its own right.
        append_utf8(decoded_, c >= 0xD800 && c <= 0xDFFF ? U'\uFFFD' : c);
        at += 2;
    }
    if (at_end_ && at < bytes.size()) { // an odd byte at the end
        append_utf8(decoded_, U'\uFFFD');
        at = bytes.size();
    }
    bound(start);
    const std::size_t kept = bytes.size() - at;
    bytes_.resize(std::max(bytes_.size(), kept));
    std::memmove(bytes_.data(), bytes.data() + at, kept);
    carried_ = kept;
}

void DecodingSource::decode(std::string_view bytes) {
    const std::size_t start = decoded_.size();
    append_decoded(decoded_, bytes, encoding_.bytes);
    bound(start);
}

void DecodingSource::bound(std::size_t start) {
    const std::size_t within = start + bound_.feed(std::string_view(decoded_).substr(start));
    decoded_.resize(within);
    // Counted after the cut, so that refused_line gives the line where the bound was passed.
    lines_ += std::count(decoded_.begin() + static_cast<long>(start), decoded_.end(), '\n');
}

} // namespace corvane
