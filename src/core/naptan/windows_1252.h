#pragma once

#include <libxml/encoding.h>

namespace corvane {

// A libxml2 decoder that reads every byte as Windows-1252 with the code page's one table
// (text/windows1252.h), so no byte is refused. Registered with libxml2 on first use.
xmlCharEncodingHandlerPtr windows_1252_decoder();

// True for the encoding names the decoder serves: those the block reader reads as
// Windows-1252 too (is_single_byte_encoding_name).
bool read_as_windows_1252(const char* declared_encoding);

} // namespace corvane
