/*
 * Collects text in a buffer and writes it in large pieces to a replacement file, which takes the
 * place of the old one in close(). The first error stays in status_ and turns later flushes into
 * mere emptying of the buffer.
 */
#include "mp/text_writer.h"

#include "common/files.h"

#include <cerrno>

namespace corvane {

namespace {
constexpr std::size_t flush_threshold = 1 << 20;
}

Status Savetext(const std::string& path, std::string_view text) {
    TextWriter writer(path);
    writer.write_raw(text);
    writer.write_raw("\r\n");
    return writer.close();
}

TextWriter::TextWriter(std::string path)
    : path_(std::move(path)), replacing_(std::make_unique<ReplacingFile>(path_)) {
    file_ = replacing_->stream();
    if (!file_)
        status_ =
            Error{ErrorKind::Io, "Cannot write " + system_error_text(path_, replacing_->error())};
    // Reserves a quarter more than the threshold (1,310,720 bytes for 1,048,576), so the text that
    // crosses it seldom forces a reallocation.
    buffer_.reserve(flush_threshold + (flush_threshold >> 2));
}

TextWriter::~TextWriter() {
    // A writer destroyed without close() still replaces the file, but its error is lost; call
    // close() to see it.
    close();
}

void TextWriter::write_raw(std::string_view text) {
    buffer_.append(text);
    flush_if_large();
}

void TextWriter::flush_if_large() {
    if (buffer_.size() >= flush_threshold)
        flush();
}

void TextWriter::flush() {
    if (file_ && status_.ok() && !buffer_.empty()) {
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
            status_ = Error{ErrorKind::Io, "Cannot write " + system_error_text(path_, errno)};
    }
    // Emptied after a failure too, or the buffer would grow with text that can no longer be
    // written.
    buffer_.clear();
}

Status TextWriter::close() {
    // file_ is null after the first close or a failed opening, so a repeated call just returns the
    // kept status.
    if (file_) {
        flush();
        // A failed write leaves the old file as it was.
        if (status_.ok()) {
            if (const int failure = replacing_->commit(); failure != 0)
                status_ = Error{ErrorKind::Io, "Cannot write " + system_error_text(path_, failure)};
        }
        replacing_.reset();
        file_ = nullptr;
    }
    buffer_.clear();
    return status_;
}

} // namespace corvane
