#pragma once

#include <cstddef>

namespace corvane::fold {

// A character outside Windows-1252 and the Windows-1252 text that stands in for it.
struct Entry {
    char32_t code_point;
    char text[8]; // NUL-terminated; may be empty (a mark or a zero-width character)
};

// Sorted by code point; written by scripts/gen_fold_table.py.
extern const Entry entries[];
extern const std::size_t entry_count;

} // namespace corvane::fold
