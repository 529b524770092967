#pragma once

#include <cstdio>
#include <cstdlib>

namespace corvane::fuzz {

// Ends the run with a finding when an invariant does not hold.
inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace corvane::fuzz
