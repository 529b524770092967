#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// Where Debian installs the map compiler.
inline constexpr const char* debian_mkgmap_jar = "/usr/share/mkgmap/mkgmap.jar";

// What a map tells the device about itself (mkgmap's --description, --family-name,
// --series-name; the copyright and licence texts as files), instead of mkgmap's defaults,
// which name OpenStreetMap.
struct MapNaming {
    std::string description;
    std::string family_name;
    std::string series_name;
    std::string copyright_file;
    std::string license_file;
};

struct MkgmapJob {
    std::string jar;    // path of mkgmap.jar
    std::string map_id; // eight digits
    std::int16_t drawprio = 31;
    std::string mp_path; // the map source
    // Labels in Windows-1252 with their letter case and accents, as devices of the last fifteen
    // years show them, instead of mkgmap's upper case without accents.
    bool mixed_case_labels = false;
    // The stop symbols (stop_symbols_path), compiled after the map source; mkgmap then also
    // writes gmapsupp.img, the map with its symbols. Empty: the map alone.
    std::string typ_path = {};
    // Empty description: mkgmap's own names, and its overview map and tdb beside the map.
    MapNaming naming = {};
};

// Arguments for java that start mkgmap on the map source.
std::vector<std::string> mkgmap_arguments(const MkgmapJob& job);

// The one-line command of run1.bat; paths that the command interpreter would split or
// interpret are quoted.
std::string mkgmap_command_line(const MkgmapJob& job);

// One mkgmap run over the sources of every tile of a map, written into a build folder. The
// label, ID, family and priority options are those of MkgmapJob (its mp_path is not used);
// the tiles take the IDs that follow job.map_id, in the order of inputs. The gmapsupp.img it
// writes into output_dir holds every tile; no overview map or tdb is written.
struct TiledMkgmapJob {
    MkgmapJob job;
    std::vector<std::string> jvm_options; // before -jar
    std::string output_dir;
    MapNaming naming;
    bool index = false; // the search index of the device
    unsigned max_jobs = 1;
    // The tile sources, then any further file mkgmap takes beside them (a TYP file).
    std::vector<std::string> inputs;
};

// Arguments for java; the command of run1.bat (java first, every argument quoted as needed).
std::vector<std::string> tiled_mkgmap_arguments(const TiledMkgmapJob& tiled);
std::string tiled_mkgmap_command_line(const TiledMkgmapJob& tiled);

// A path as it can stand on a command line: unchanged when safe, in double quotes otherwise.
std::string quoted_for_command_line(const std::string& path);

} // namespace corvane
