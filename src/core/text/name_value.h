#pragma once

#include "text/source_encoding.h"

#include <string>
#include <string_view>

namespace corvane {

// True for the characters that must never reach a label: U+0000 to U+001F, U+007F and the C1
// controls U+0080 to U+009F (where the undefined Windows-1252 bytes land; U+0085 is a line
// break to some readers).
bool is_control_character(char32_t code_point);

// UTF-8 text with every run of control characters replaced by one blank, so that a value can
// never start a new line of the map source.
std::string blank_control_runs(std::string_view utf8);

// A street or common name as the label rule takes it: the raw bytes of the value decoded to
// UTF-8, entities and character references decoded, then control runs blanked.
std::string name_value(std::string_view raw, SourceEncoding encoding);

// The same for the text inside a CDATA section, where "&" has no special meaning.
std::string name_value_from_cdata(std::string_view raw, SourceEncoding encoding);

} // namespace corvane
