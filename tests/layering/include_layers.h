#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::test_support {

// One source file of the engine: its path below src/core ("mp/poi_type.h") and its text.
struct EngineFile {
    std::string path;
    std::string text;
};

// The engine's folders from the bottom up. A folder may include its own files and those of the
// folders in lower layers only; the folders of one layer stand beside each other and never
// include one another. This is the one place the order is written down.
using Layers = std::vector<std::vector<std::string>>;
const Layers& engine_layers();

// Every C++ source and header below root (the .h.in templates of generated headers too), with
// paths relative to root; files directly in root (the CMake list) are not in any folder.
std::vector<EngineFile> read_engine_files(const std::filesystem::path& root);

// What breaks the layering, one line each, empty when nothing does: a file in a folder that
// has no layer, an include of a folder in the same or a higher layer, and every cycle of
// folders the includes make. Includes of paths outside the engine's folders (system and
// library headers) are not looked at.
std::vector<std::string> layering_problems(const std::vector<EngineFile>& files,
                                           const Layers& layers);

} // namespace corvane::test_support
