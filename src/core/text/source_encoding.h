#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// The UTF-8 byte order mark.
inline constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// How the bytes of an export are read.
enum class SourceEncoding {
    // Each well-formed UTF-8 sequence is UTF-8, each other byte Windows-1252: exports that mix
    // both exist, and a Windows-1252 byte is almost never part of a well-formed sequence.
    Utf8,
    // Byte by byte as Windows-1252 (declared Windows-1252, ISO-8859-1 or US-ASCII).
    Windows1252,
};

struct SourceFormat {
    SourceEncoding encoding = SourceEncoding::Utf8;
    std::size_t text_start = 0; // bytes of a UTF-8 byte order mark, which is skipped
};

// The value of the encoding pseudo-attribute, as written, of the XML declaration the text
// starts with; empty when there is no declaration (a "<?xml" followed by a blank, closed
// by "?>" within its first 512 bytes) or no encoding in it. Only a whole name followed by
// "=" and a quoted value counts: "xencoding" does not, nor an encoding after the declaration.
std::string_view declared_xml_encoding(std::string_view text);

// The format of a file from its first bytes (the whole text may be passed; only the byte
// order mark and the XML declaration are looked at). A byte order mark means UTF-8 whatever the
// declaration says; a declaration of windows-1252, iso-8859-1 or us-ascii (any letter case,
// and their usual aliases) means Windows-1252; anything else, or no declaration, UTF-8.
SourceFormat detect_source_format(std::string_view file_start);

// True for the encoding names whose files are read byte by byte as Windows-1252: Windows-1252
// itself and the subsets that files declare while writing Windows-1252 bytes (any letter case).
bool is_single_byte_encoding_name(std::string_view name);

// Appends a value taken from the file, decoded to UTF-8. Values that are plain ASCII, nearly
// all of an export, are copied in one go.
void append_decoded(std::string& out, std::string_view raw, SourceEncoding encoding);
std::string decode_source_text(std::string_view raw, SourceEncoding encoding);

} // namespace corvane
