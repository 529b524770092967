#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::test_support {

// The name of a parameterised case, for GoogleTest and CTest alike: its position, which keeps
// names unique however alike the cases are, then up to 40 ASCII letters and digits of a text
// that tells the case apart, runs of anything else as one '_' ("4_12abc"). A case without a
// name is otherwise listed by the bytes of its value, pointers included, and so under another
// name in every build.
inline std::string case_name(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index);
    std::size_t letters = 0;
    bool gap = true;
    for (char c : text) {
        if (letters == 40)
            break;
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
            if (gap)
                name += '_';
            name += c;
            ++letters;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

} // namespace corvane::test_support
