#pragma once

#include <libxml/encoding.h>

namespace corvane {

// A libxml2 decoder that reads every byte as Windows-1252. The five bytes that code page
// leaves undefined become the control characters of the same number, as browsers read them,
// so no byte is refused. Registered with libxml2 on first use.
xmlCharEncodingHandlerPtr windows_1252_decoder();

// True for the encoding names the decoder serves: Windows-1252 itself and the subsets that
// files declare while writing Windows-1252 bytes (ISO-8859-1, US-ASCII).
bool read_as_windows_1252(const char* declared_encoding);

} // namespace corvane
