#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// What the start of a file tells about it, found without an XML parser.
struct DocumentHead {
    bool has_stop_marker = false;      // the exact bytes "<Stop>" occur in the head
    bool has_stop_point_start = false; // so do the bytes of a StopPoint start tag
    std::string root_name;             // local name of the root element; empty when not found
    std::string declared_encoding;     // from the XML declaration, as written
    bool utf16 = false;                // by its byte order mark or its first character
};

// The marker and the declaration are looked for in this many bytes at the start.
inline constexpr std::size_t document_head_size = 64 * 1024;
// The root element is looked for further, through comments, processing instructions and a
// doctype of any length (a licence text, say), up to this many bytes: a file whose root comes
// later is not taken for a NaPTAN document.
inline constexpr std::size_t root_search_limit = 16 * 1024 * 1024;

// The head of a file's bytes; UTF-16 (with or without a byte order mark) is read through
// its ASCII characters, which is all the markup needs. The root is looked for in these bytes.
DocumentHead read_document_head(std::string_view bytes);
// The same for an input from where it stands, or a file, whose root element is looked for up
// to root_search_limit.
class ChunkInput;
DocumentHead read_document_head_of_input(ChunkInput& input);
DocumentHead read_document_head_of_file(const std::string& path);

enum class ExportFormat {
    StopBlocks, // the "<Stop>" block reader
    StopPoints, // a NaPTAN 2.x document of StopPoint elements
    // A NaPTAN document whose head holds "<Stop>" and no StopPoint start tag: an older export
    // of blocks, unless a StopPoint start tag turns up further on, which the block reader's
    // whole text tells at no cost of its own.
    StopBlocksUnlessStopPoints,
    // A NaPTAN CSV export (Stops.csv), told by its header line where the import looks at the
    // first bytes (export_format_of); never the answer of the functions below.
    NaptanCsv,
};

// A head whose root element is NaPTAN (in any namespace) is a StopPoint document; anything
// else, an unreadable file included, goes to the block reader. The bytes "<Stop>" in the head
// decide nothing here: they may lie in a comment or CDATA section, and a document may hold
// both kinds of stop. The StopPoint reader hands a document of Stop elements alone on.
ExportFormat export_format_of_head(const DocumentHead& head);
// The same for a file, except that a NaPTAN document with "<Stop>" in its head and no StopPoint
// start tag there is StopBlocksUnlessStopPoints: the file is not read twice to tell.
ExportFormat detect_export_format(ChunkInput& input);
ExportFormat detect_export_format(const std::string& path);

} // namespace corvane
