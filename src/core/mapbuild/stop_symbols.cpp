/*
 * Places the built-in symbol text under a fixed name in the folder given and supplies the
 * arguments that make mkgmap compile it.
 */
#include "mapbuild/stop_symbols.h"

#include "common/files.h"

namespace corvane {

std::string stop_symbols_path(const std::string& apppath) {
    return apppath + stop_symbols_file_name;
}

Status write_stop_symbols(const std::string& apppath) {
    return write_file_atomically(stop_symbols_path(apppath), std::string(stop_symbols_text()));
}

std::vector<std::string> stop_symbols_arguments(const std::string& typ_path) {
    return {"--gmapsupp", typ_path};
}

} // namespace corvane
