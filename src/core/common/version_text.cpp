/*
 * Joins the two arguments, taken as they are, with fixed notice text into one string whose lines
 * each end in a newline, so a caller can print it without adding one.
 */
#include "common/version_text.h"

namespace corvane {

std::string version_text(std::string_view program, std::string_view version) {
    std::string text(program);
    text += " (Corvane) ";
    text += version;
    text += "\n"
            "Copyright (C) 2026 the Corvane developers.\n"
            "License GPLv2: GNU GPL version 2 "
            "<https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n"
            "\n"
            "Written by the Corvane developers.\n";
    return text;
}

} // namespace corvane
