#pragma once

#include "naptan/attribute_bound.h"
#include "naptan/stop_point_parser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// Hands libxml2 a document as UTF-8 decoded by the block reader's rule (text/
// source_encoding.h: the byte order mark wins over the declaration, a byte that is not part
// of well-formed UTF-8 is a Windows-1252 character), so that no byte ends a reading; a UTF-16
// document is decoded as UTF-16. Start tags with more attributes than the bound end the
// bytes where the bound is passed.
class DecodingSource : public ByteSource {
  public:
    DecodingSource(ByteSource& raw, const DocumentEncoding& encoding)
        : raw_(raw), encoding_(encoding) {}

    int read(char* out, int size) override;
    bool keep_going() override { return raw_.keep_going(); }

    bool refused() const { return bound_.exceeded(); }
    std::int64_t refused_line() const { return lines_ + 1; }

  private:
    bool fill(std::size_t size);       // false at the end, after a failure or past the bound
    void take(std::string_view bytes); // decodes all but an unfinished sequence at the end
    void decode(std::string_view bytes);
    std::size_t utf16_start(std::string_view bytes); // sets big_endian_; the mark's length
    void take_utf16(std::string_view bytes);
    void bound(std::size_t start); // cuts decoded_ where a tag from start on passes the bound

    ByteSource& raw_;
    DocumentEncoding encoding_;
    std::vector<char> bytes_;
    std::size_t carried_ = 0; // at the front of bytes_: a sequence the last read cut short
    std::string decoded_;
    std::size_t offset_ = 0; // in decoded_, of what is not handed on yet
    bool first_ = true;
    bool big_endian_ = false;
    bool at_end_ = false;
    bool failed_ = false;
    AttributeBound bound_;
    std::int64_t lines_ = 0; // line ends handed on, for the line the bound is passed in
};

} // namespace corvane
