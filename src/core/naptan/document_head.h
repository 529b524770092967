#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// What the start of a file tells about it, found without an XML parser.
struct DocumentHead {
    bool has_stop_marker = false;  // the exact bytes "<Stop>" occur in the head
    std::string root_name;         // local name of the root element; empty when not in the head
    std::string declared_encoding; // from the XML declaration, as written
    bool utf16 = false;            // by its byte order mark or its first character
};

inline constexpr std::size_t document_head_size = 64 * 1024;

// The head of a file's bytes; UTF-16 (with or without a byte order mark) is read through
// its ASCII characters, which is all the markup needs.
DocumentHead read_document_head(std::string_view bytes);

enum class ExportFormat {
    StopBlocks, // the "<Stop>" block reader
    StopPoints, // a NaPTAN 2.x document of StopPoint elements
};

// A head without "<Stop>" whose root element is NaPTAN (in any namespace) is a StopPoint
// document; anything else, an unreadable file included, goes to the block reader. The
// StopPoint reader watches the rest of the file for "<Stop>" itself.
ExportFormat export_format_of_head(const DocumentHead& head);
ExportFormat detect_export_format(const std::string& path);

} // namespace corvane
