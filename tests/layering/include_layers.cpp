/*
 * Compares the includes between source folders with a table of layers. One step loads the files
 * into memory and another judges them, so the rules can also be run on texts that were never on
 * disk. While the includes are walked, each one that crosses folders also becomes an edge of a
 * graph, which is searched for cycles after the last file. Lines are matched as text without
 * preprocessing, so an include inside a disabled #if block counts too.
 */
#include "include_layers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

namespace corvane::test_support {

namespace {

// Only the first part counts: "mp/poi_type.h" gives "mp", "a/b/c.h" gives "a", and a path without
// a slash gives an empty string.
std::string folder_of(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The path of the line's #include, quoted or in angle brackets; empty for any other line.
std::string included_path(std::string_view line) {
    std::size_t i = 0;
    const auto skip_blanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
    };
    const auto take = [&](std::string_view word) {
        // substr clamps at the end of the line, so a line shorter than the word just fails to
        // match. i never passes line.size(), which would make substr throw.
        if (line.substr(i, word.size()) != word)
            return false;
        i += word.size();
        return true;
    };
    skip_blanks();
    if (!take("#"))
        return {};
    skip_blanks();
    if (!take("include"))
        return {};
    skip_blanks();
    // An include through a macro has no delimiter here and counts as no include.
    if (i == line.size() || (line[i] != '"' && line[i] != '<'))
        return {};
    const char close = line[i] == '"' ? '"' : '>';
    // ++i steps over the opening delimiter. In #include "mp/a.h" it moves i from 9 to 10, the
    // closing quote is at 16, and the six characters between are the path.
    const auto end = line.find(close, ++i);
    return end == std::string_view::npos ? std::string() : std::string(line.substr(i, end - i));
}

bool is_source(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    for (const char* end : {".h", ".cpp", ".h.in"}) {
        const std::string_view e(end);
        // Compares whole suffixes, since extension() would give only ".in" for a ".h.in" file. A
        // file named just ".h" is not a source.
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

// Folder -> folders it includes, each with the first include that made the edge.
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

// The strongly connected sets of more than one folder (Tarjan), each named by its folders and
// one include for every edge between them, so the message shows the lines that close it.
std::vector<std::string> folder_cycles(const FolderGraph& graph) {
    // index is the order of first visit; low is the smallest index found reachable among folders
    // still on the stack.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> on_stack;
    std::vector<std::string> cycles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        on_stack.insert(v);
        const auto edges = graph.find(v);
        // A folder that is included but includes no other has no entry in the graph.
        if (edges != graph.end()) {
            for (const auto& [w, first_include] : edges->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (on_stack.count(w)) {
                    // A visited folder that has left the stack belongs to a finished set and must
                    // not lower low[v].
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // v can reach an earlier folder, so it stays on the stack for that folder's set to
        // collect.
        if (low[v] != index[v])
            return;
        std::set<std::string> members;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            on_stack.erase(w);
            members.insert(w);
        } while (w != v);
        if (members.size() < 2)
            return;
        std::string text = "folders in a cycle: {";
        for (const auto& m : members)
            text += (text.back() == '{' ? "" : ", ") + m;
        text += "}; includes:";
        for (const auto& from : members) {
            // at() cannot throw: in a set of two or more, each folder has an edge to another
            // member and so an entry.
            for (const auto& [to, first_include] : graph.at(from))
                if (members.count(to))
                    text += " " + first_include + ";";
        }
        cycles.push_back(text);
    };
    for (const auto& [v, edges] : graph)
        if (!index.count(v))
            visit(v);
    return cycles;
}

} // namespace

const Layers& engine_layers() {
    static const Layers layers = {
        {"common"},
        {"numtext"},
        {"text", "archive"},
        {"geo"},
        {"model"},
        {"mp", "blocks", "naptan", "csv", "tiling", "preview"},
        {"settings"},
        {"import"},
        {"mapbuild"},
        {"session"},
    };
    return layers;
}

std::vector<EngineFile> read_engine_files(const std::filesystem::path& root) {
    std::vector<EngineFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !is_source(entry.path()))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        // An empty file sets failbit on text, yet str() still gives the empty string wanted.
        text << in.rdbuf();
        files.push_back({entry.path().lexically_relative(root).generic_string(), text.str()});
    }
    // Directory order is unspecified; sorting keeps the order of the problems, and the include
    // quoted for each edge, the same on every run.
    std::sort(files.begin(), files.end(),
              [](const EngineFile& a, const EngineFile& b) { return a.path < b.path; });
    return files;
}

std::vector<std::string> layering_problems(const std::vector<EngineFile>& files,
                                           const Layers& layers) {
    std::map<std::string, std::size_t> layer_of;
    for (std::size_t i = 0; i < layers.size(); ++i)
        for (const auto& folder : layers[i])
            layer_of[folder] = i;
    // Kept apart from layer_of so that includes of a folder with files but no layer are still
    // followed.
    std::set<std::string> engine_folders;
    for (const auto& file : files)
        if (!folder_of(file.path).empty())
            engine_folders.insert(folder_of(file.path));

    std::vector<std::string> problems;
    FolderGraph graph;
    for (const auto& file : files) {
        const std::string from = folder_of(file.path);
        if (from.empty())
            continue;
        const auto from_layer = layer_of.find(from);
        if (from_layer == layer_of.end())
            problems.push_back(file.path + ": folder " + from + " has no place in the layers");
        std::istringstream lines(file.text);
        for (std::string line; std::getline(lines, line);) {
            const std::string target = included_path(line);
            const std::string to = folder_of(target);
            // Lines without an include give an empty folder and drop out here, as do <vector> and
            // <gtest/gtest.h>.
            if (to == from || (!engine_folders.count(to) && !layer_of.count(to)))
                continue;
            const std::string edge = file.path + " includes " + target;
            // emplace keeps the first include of an edge. It comes before the layer check so that
            // folders without a layer can still show up in a cycle.
            graph[from].emplace(to, edge);
            const auto to_layer = layer_of.find(to);
            if (from_layer == layer_of.end() || to_layer == layer_of.end())
                continue;
            // With engine_layers(), mp including csv is reported as beside (both 5) and geo
            // including model as above (3 and 4), while model including geo passes.
            if (to_layer->second == from_layer->second)
                problems.push_back(edge + ": " + to + " is beside " + from + ", not below it");
            else if (to_layer->second > from_layer->second)
                problems.push_back(edge + ": " + to + " is above " + from);
        }
    }
    for (auto& cycle : folder_cycles(graph))
        problems.push_back(std::move(cycle));
    return problems;
}

} // namespace corvane::test_support
