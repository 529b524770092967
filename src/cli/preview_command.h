#pragma once

#include "cli_options.h"

namespace corvane::cli {

// corvane-cli preview: FILE imported in a folder of its own that goes afterwards (the
// program folder is not touched), its stops drawn as the Map Preview window draws them into
// the PNG of --out, whose path is printed. The region greys the stops it leaves out; the
// picture fits the stops it keeps and its box. 0 when the picture was written, 1 otherwise, 128 + N
// after signal N.
int run_preview(const Options& options, int argc, char** argv);

} // namespace corvane::cli
