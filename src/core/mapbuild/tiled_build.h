#pragma once

#include "common/result.h"
#include "mapbuild/compiler_runner.h"
#include "mapbuild/mkgmap_command.h"
#include "model/stop_table.h"
#include "mp/kind_types.h"
#include "settings/road_settings.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

// A map of more stops than this is cut into tiles when the choice is Auto: on this machine's
// measure (see bench/mapbuild/) mkgmap builds tiles of about this size fastest, with every
// stop in the map.
inline constexpr std::size_t default_tile_stops = 25000;

// The folder in the program folder that holds the tile sources and whatever else mkgmap
// writes for a tiled build (the tiles, its gmapsupp.img), so that the program folder lists
// only maps.
inline constexpr const char* build_folder_name = "/build";

// The attribution NaPTAN's licence asks for: the map's copyright message.
inline constexpr const char* naptan_attribution =
    "Contains public sector information licensed under the Open Government Licence v3.0.";

// The processors this process may run on (its CPU affinity, as taskset sets it): mkgmap's
// --max-jobs.
unsigned usable_processors();

// The number of tiles for a map of the given number of mappable stops: for Auto, one (the map
// is built as a single source, temp.mp) up to tile_stops stops, else one per tile_stops stops,
// rounded up to a whole number of rounds of the processors when there are more tiles than
// processors.
std::size_t tile_count_for(const TileChoice& choice, std::size_t mappable_stops,
                           std::size_t tile_stops, unsigned processors);

// The map ID of tile t (from 0) of a map whose ID is map_id: the IDs that follow it, as mkgmap
// numbers its further inputs from --mapname; empty when that leaves eight digits.
std::string tile_map_id(const std::string& map_id, std::size_t t);

// The names a map carries: "NaPTAN stops <ID>", Corvane's family and series names,
// and the attribution above (the files are in the build folder).
MapNaming map_naming(const std::string& map_id, const std::string& build_folder);

// Makes the build folder, or empties it of the files of an earlier build.
Status prepare_build_folder(const std::string& folder);
// Writes the copyright and licence files that naming names.
Status write_naming_files(const MapNaming& naming);

// What a tiled build needs from Create IMG's request.
struct TiledBuild {
    std::string apppath; // absolute
    std::string map_path;
    MkgmapJob job;    // jar, map ID, priority, labels
    std::string type; // the POI type of the type box, checked
    const KindTypes* kinds = nullptr;
    std::size_t tile_count = 1;
    bool index = false;
    unsigned processors = 1; // mkgmap's --max-jobs
    std::string java = "java";
    // Writes run1.bat with the command line before each run of the compiler.
    std::function<Status(const std::string&)> write_batch;
};

// Writes the tile sources and the copyright and licence files into the build folder, runs
// mkgmap on all the tiles at once and moves the map of every tile (its gmapsupp.img) to
// map_path. When mkgmap reports a stop it left out of a tile (it does so for a stop on the
// edge of one of its areas), the map is cut again into one tile more and built again, a few
// times at most; a map that still lacks a stop then fails. run holds the last compiler run.
Status build_tiles(const TiledBuild& build, const StopTable& table, CompilerRunner& runner,
                   CompilerRun& run);

// How many stops mkgmap's output says it left out of the map ("... is outside of the map
// area").
std::size_t points_left_out(const std::string& compiler_output);

} // namespace corvane
