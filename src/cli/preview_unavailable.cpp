#include "preview_command.h"

#include <cstdio>

namespace corvane::cli {

// A build without the desktop program has no picture library.
int run_preview(const Options&, int, char**) {
    std::fprintf(stderr, "corvane-cli: this build has no preview (built without the desktop "
                         "program)\n");
    return 1;
}

} // namespace corvane::cli
