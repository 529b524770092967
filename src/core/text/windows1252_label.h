#pragma once

#include <string>
#include <string_view>

namespace corvane {

// A UTF-8 label as Windows-1252 bytes for the map source, the same in every locale. A
// character of the code page (the 0x80 to 0x9F punctuation “ ” – € included) becomes its byte;
// any other character its base letters with the accents dropped (ŵ gives w, Ł gives L, a
// combining accent gives nothing), or "?" when it has none. Control characters and bytes that
// are not well-formed UTF-8 also give "?", so the result never holds a byte below 0x20.
void append_windows1252_label(std::string& out, std::string_view utf8);
std::string windows1252_label(std::string_view utf8);

} // namespace corvane
