#pragma once

#include <string>
#include <string_view>

namespace corvane {

// libxml2's message for what ended a parse, in words for the user: its limits are told as the
// size they allow, not as parser options to set, and an entity it does not know is told as one
// this program does not read. Other messages come back as they are.
std::string plain_xml_error(std::string_view libxml2_message);

} // namespace corvane
