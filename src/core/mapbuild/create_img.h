#pragma once

#include "common/answer.h"
#include "mapbuild/compiler_runner.h"
#include "mapbuild/tiled_build.h"
#include "model/stop_table.h"
#include "mp/kind_types.h"
#include "settings/road_settings.h"

#include <cstdint>
#include <string>

namespace corvane {

// The stages of a Create IMG command that passed its checks, in the order in which they come.
enum class CreateImgStage {
    Started,  // the build begins: no second command may start until it is Finished
    Compiled, // the map compiler has ended, or was never started
    Finished, // the command is over; the maps in the program folder may have changed
};

// What Create IMG tells and asks of the program around it.
class CreateImgView {
  public:
    virtual ~CreateImgView() = default;
    virtual void inform(const std::string& message) = 0; // a message with OK
    virtual Answer ask(const std::string& question) = 0; // Yes, No or Cancel
    // The build failed: the message and what the compiler printed.
    virtual void report_failure(const std::string& message, const std::string& details) = 0;
    virtual void stage(CreateImgStage stage) = 0;
    virtual void pump_events() = 0; // let pending events of the program run
};

struct CreateImgRequest {
    std::string srcfile;
    // The open export was told a NaPTAN export (a StopPoint document or a CSV export, plain or
    // packed) by its content: it may be built whatever its name holds.
    bool export_recognised = false;
    std::string mkgmappath;
    std::string apppath;
    std::string map_id_box;
    std::string priority_box;
    std::string type_box;
    bool mixed_case_labels = false; // see MkgmapJob
    KindTypes kind_types;           // empty: every stop takes the type box
    std::string java = "java";
    // A map of many stops is cut into tiles (see mapbuild/tiled_build.h); a map with the
    // search index is built as tiles are, in one tile or more.
    TileChoice tiles;
    std::size_t tile_stops = default_tile_stops;
    bool search_index = false;
    // What a missing or wrongly named mkgmap.jar is told with: the window's place to set it
    // by default; the command line names its option and the path it tried.
    std::string locate_jar_message = "Please locate mkgmap.jar in Settings.";
};

enum class CreateImgOutcome {
    Stopped, // a check or a question ended the command before anything was written
    Failed,
    Built,
};

struct CreateImgResult {
    CreateImgOutcome outcome = CreateImgOutcome::Stopped;
    bool drawprio_set = false;
    std::int16_t drawprio = 0;
    std::string map_path;
    std::int32_t map_stops = 0; // the stops the map source holds
    CompilerRun compiler;
};

inline constexpr const char* batch_file_name = "/run1.bat";
inline constexpr const char* attempt_failed_message = "Attempt not successful.";

// True for exactly eight ASCII digits.
bool is_map_id(const std::string& id);

// Checks the loaded file, that it has stops to map (before any question), the mkgmap path, the map
// ID and the priority, writes the map source and run1.bat and runs mkgmap in the program folder
// until it ends.
CreateImgResult create_img(const CreateImgRequest& request, const StopTable& table,
                           CreateImgView& view, CompilerRunner& runner);

} // namespace corvane
