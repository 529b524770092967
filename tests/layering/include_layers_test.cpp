/*
 * Runs the layer checker on the real source tree and on small made-up engines held in memory. The
 * first two tests guard the engine itself and its table of layers; the table of cases then shows
 * that the checker does find what it should and stays quiet otherwise. Since the checker takes
 * files as path and text, a case needs nothing on disk. Problems are compared as one joined text,
 * so their wording and order count too.
 */
#include "case_names.h"
#include "include_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using corvane::test_support::case_name;
using corvane::test_support::engine_layers;
using corvane::test_support::EngineFile;
using corvane::test_support::layering_problems;
using corvane::test_support::Layers;
using corvane::test_support::read_engine_files;

namespace {

// Gives one string to compare, so a failure prints the problems as readable lines. An empty list
// gives an empty string, which is what a sound tree is compared with.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// The engine as it is: no include goes against the layers and no folders form a cycle.
TEST(EngineLayers, SourceTreeKeepsTheLayers) {
    const auto files = read_engine_files(CORVANE_ENGINE_SOURCE);
    // A wrong path would find nothing and so nothing wrong.
    ASSERT_GT(files.size(), 100u);
    EXPECT_EQ(joined(layering_problems(files, engine_layers())), "");
}

// No folder is named in two layers, where it would take whichever the checker met last.
TEST(EngineLayers, EveryFolderHasOneLayer) {
    std::vector<std::string> named;
    for (const auto& layer : engine_layers())
        named.insert(named.end(), layer.begin(), layer.end());
    // adjacent_find sees only neighbours, so the names have to be sorted for a repeated folder to
    // show.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(std::adjacent_find(named.begin(), named.end()), named.end());
}

// The problems are the full expected output in the checker's order: first those of the files, in
// the order the files are listed, then the cycles.
struct LayerCase {
    const char* name;
    std::vector<EngineFile> files;
    std::vector<std::string> problems;
};

// A small engine of its own: low <- {left, right} <- high.
const Layers small_layers = {{"low"}, {"left", "right"}, {"high"}};

class LayerCases : public testing::TestWithParam<LayerCase> {};

// Uses small_layers and not the engine's own table, so a change to the real folders does not touch
// these cases.
TEST_P(LayerCases, FindsWhatBreaksTheLayers) {
    EXPECT_EQ(joined(layering_problems(GetParam().files, small_layers)),
              joined(GetParam().problems));
}

// The layer rule and the cycle search answer separately. In the second case left may include low,
// so only low/a.cpp is reported, yet both includes appear in the cycle. In the last case low
// including extra gives no layer line, since extra has no layer to compare; the missing place is
// reported for extra/e.h alone, and the cycle is found all the same. The CMake list in the first
// case includes high and is passed over because it lies in no folder.
const LayerCase layer_cases[] = {
    {"downward includes, own folder, library headers and the CMake list",
     {{"low/a.h", "#include <string>\n#include \"libxml/parser.h\"\n"},
      {"low/a.cpp", "#include \"low/a.h\"\n"},
      {"left/b.h", "#include \"low/a.h\"\n"},
      {"high/c.cpp", "  #  include \"left/b.h\"\n#include \"low/a.h\"\n"},
      {"CMakeLists.txt", "#include \"high/c.h\"\n"}},
     {}},
    {"an include of a higher layer, and the cycle it closes",
     {{"low/a.cpp", "#include \"left/b.h\"\n"}, {"left/b.h", "#include \"low/a.h\"\n"}},
     {"low/a.cpp includes left/b.h: left is above low",
      "folders in a cycle: {left, low}; includes: left/b.h includes low/a.h; low/a.cpp "
      "includes left/b.h;"}},
    {"folders of one layer include each other",
     {{"left/b.h", "#include \"right/d.h\"\n"}, {"right/d.h", ""}},
     {"left/b.h includes right/d.h: right is beside left, not below it"}},
    {"an angle-bracket include counts as well",
     {{"low/a.h", "#include <high/c.h>\n"}, {"high/c.h", ""}},
     {"low/a.h includes high/c.h: high is above low"}},
    {"an include of a layer's folder that holds no files yet",
     {{"low/a.h", "#include \"high/c.h\"\n"}},
     {"low/a.h includes high/c.h: high is above low"}},
    {"a folder outside the layers, in a cycle of three",
     {{"low/a.h", "#include \"extra/e.h\"\n"},
      {"extra/e.h", "#include \"high/c.h\"\n"},
      {"high/c.h", "#include \"low/a.h\"\n"}},
     {"extra/e.h: folder extra has no place in the layers",
      "folders in a cycle: {extra, high, low}; includes: extra/e.h includes high/c.h; "
      "high/c.h includes low/a.h; low/a.h includes extra/e.h;"}},
};

INSTANTIATE_TEST_SUITE_P(Includes, LayerCases, testing::ValuesIn(layer_cases),
                         [](const testing::TestParamInfo<LayerCase>& info) {
                             // The case names are sentences with blanks and commas, which
                             // googletest does not accept in a test name, so they go through
                             // case_name together with the index.
                             return case_name(info.index, info.param.name);
                         });

} // namespace
