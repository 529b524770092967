#pragma once

#include "settings/road_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane::cli {

enum class Command { Import, Build, Help, Version };

struct Options {
    Command command = Command::Help;
    std::string file;
    std::string type = "0200";
    std::string id;
    std::string priority = "31";
    std::optional<std::string> jar;
    std::string home; // empty: the current folder
    bool yes = false;
    bool mixed_case = false;
    RoadSettings road;                     // --kind-type, --indicator, --area, --bbox
    std::optional<std::string> install_to; // build: the device folder for the map
    bool as_gmapsupp = false;              // build: the map goes there as gmapsupp.img
    bool all_stops = false;  // keep the stops of a NaPTAN 2.x file that are not active
    int timeout_seconds = 0; // 0: the compiler may run as long as it takes
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error; // set when the command line is not usable
};

ParsedOptions parse_options(const std::vector<std::string>& arguments);

const char* usage_text();

} // namespace corvane::cli
