#pragma once

#include "settings/road_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane::cli {

enum class Command { Import, Build, Preview, Help, Version };

struct Options {
    Command command = Command::Help;
    std::string file;
    std::string type = "0200";
    std::string id;
    std::string priority = "31";
    std::optional<std::string> jar;
    std::string home; // empty: the program folder the window uses
    bool yes = false;
    bool mixed_case = false;
    RoadSettings road;                     // --kind-type, --indicator, --area, --bbox
    std::optional<std::string> install_to; // build: the device folder for the map
    bool as_gmapsupp = false;              // build: the map goes there as gmapsupp.img
    bool all_stops = false;  // keep the stops of a NaPTAN 2.x file that are not active
    int timeout_seconds = 0; // 0: the compiler may run as long as it takes
    std::string out;         // preview: the PNG to write
    int width = 1600;        // preview: the picture's size in pixels
    int height = 1000;
    bool plain = false;      // preview: the stops and the region only, no texts
    bool draw_tiles = false; // preview: the tiles of --tiles drawn
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error; // set when the command line is not usable
};

ParsedOptions parse_options(const std::vector<std::string>& arguments);

// --help; folder_in_use, when given, is said in a last paragraph of its own.
std::string usage_text(const std::string& folder_in_use = {});

} // namespace corvane::cli
