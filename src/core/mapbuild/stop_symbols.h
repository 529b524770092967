#pragma once

#include "common/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The stop symbols: a POI symbol for each stop kind's suggested type, in day and night
// colours, as mkgmap's text TYP format (data/typ/corvane-stops.txt, built into the program).
// mkgmap compiles it beside the map source and puts it, with the map, into gmapsupp.img,
// which then becomes the map <ID>.img, so that map viewers and devices draw the symbols.
std::string_view stop_symbols_text();

inline constexpr const char* stop_symbols_file_name = "/corvane-stops.txt";
// What mkgmap writes beside the maps once it has the symbols: the maps and the symbols in one
// file, as devices read it.
inline constexpr const char* symbol_map_name = "/gmapsupp.img";

// Where a build in the program folder has the stop symbols for mkgmap.
std::string stop_symbols_path(const std::string& apppath);
// Writes the stop symbols there, afresh for each build.
Status write_stop_symbols(const std::string& apppath);

// The arguments that follow the map source(s) on mkgmap's command line: gmapsupp.img with the
// symbols compiled from typ_path.
std::vector<std::string> stop_symbols_arguments(const std::string& typ_path);

} // namespace corvane
