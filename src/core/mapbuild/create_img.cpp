#include "mapbuild/create_img.h"

#include "common/ascii.h"
#include "common/files.h"
#include "import/import_run.h"
#include "mapbuild/batch_file.h"
#include "mapbuild/build_report.h"
#include "mapbuild/img_header.h"
#include "mapbuild/mkgmap_command.h"
#include "mapbuild/stop_symbols.h"
#include "mapbuild/tiled_build.h"
#include "mp/create_mp.h"
#include "mp/map_source_writer.h"
#include "mp/poi_type.h"
#include "settings/priority_box.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace corvane {

namespace {

std::string absolute_path(const std::string& path) {
    // An empty path stays empty, and a path that cannot be resolved is used as given.
    if (path.empty() || path.front() == '/')
        return path;
    std::error_code failed;
    const auto absolute = std::filesystem::absolute(path, failed);
    return failed ? path : absolute.string();
}

// Only a name without folder parts can name a map in the program folder.
bool names_file_in_folder(const std::string& id) {
    // A NUL would end the path early in the system calls, so the file tested would not be the one
    // named.
    return !id.empty() && id.find('/') == std::string::npos && id.find('\0') == std::string::npos;
}

bool wait_for_file(const std::string& path, CreateImgView& view) {
    // The file is looked for at least once, then about every 10 ms for up to 3 s, with events
    // pumped each round so that the view keeps responding.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        view.pump_events();
        if (plain_file_exists(path))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// What mkgmap compiles the stop symbols into, beside them; gone after each build.
constexpr const char* compiled_symbols_name = "/corvane-stops.typ";

// mkgmap writes the map and these beside it on every run; a link placed there, dangling or
// not, would have it write over the file the link points to, outside the folder.
void remove_links_to_compiler_output(const std::string& folder, const std::string& map_path) {
    for (const std::string& path : {map_path, folder + "/osmmap.img", folder + "/osmmap.tdb",
                                    folder + symbol_map_name, folder + compiled_symbols_name}) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            ::unlink(path.c_str());
    }
}

class Build {
  public:
    Build(const CreateImgRequest& request, const StopTable& table, CreateImgView& view,
          CompilerRunner& runner)
        : request_(request), table_(table), view_(view), runner_(runner),
          // mkgmap runs in the program folder: relative paths would mean other files there.
          apppath_(absolute_path(request.apppath)), jar_(absolute_path(request.mkgmappath)),
          priority_(read_priority_box(request.priority_box)) {}

    CreateImgResult go() {
        // A refused request returns before any stage is announced and before settle_old_map, as no
        // file has been touched yet.
        if (!checks_pass())
            return result_;
        view_.stage(CreateImgStage::Started);
        result_.outcome = CreateImgOutcome::Failed;
        if (Status built = build(); !built)
            view_.inform(built.error().message);
        // Runs after every build, whether a step returned an error or the compiler failed, since
        // either can leave the old map moved aside.
        settle_old_map();
        view_.pump_events();
        view_.stage(CreateImgStage::Finished);
        return result_;
    }

  private:
    bool checks_pass();
    Status build(); // fails when a step could not run; a failed compiler run is reported
    Status write_batch(const std::string& batch_path, const std::string& line);
    // The tiles the map is cut into, of the stops counted for it; 1: a single source.
    std::size_t tile_count() const;
    // The map with its symbols, gmapsupp.img, becomes <ID>.img; false with what went wrong
    // in details.
    bool take_symbol_map(std::string& details);
    void settle_old_map();

    const CreateImgRequest& request_;
    const StopTable& table_;
    CreateImgView& view_;
    CompilerRunner& runner_;
    const std::string apppath_;
    const std::string symbol_map_ = apppath_ + symbol_map_name;
    const std::string jar_;
    const PriorityBox priority_;
    CreateImgResult result_;
    std::size_t tiles_ = 1;           // tile_count(), once the checks have counted the stops
    bool single_source_first_ = true; // built from temp.mp alone, unless mkgmap drops a stop
    bool replace_old_map_ = false;
    bool replace_symbol_map_ = false;
    std::string old_map_copy_; // where the map being replaced waits for the outcome
};

bool Build::checks_pass() {
    // An export was loaded: a NaPTAN document (.xml), a NaPTAN CSV export (Stops.csv), or a
    // file the import told a NaPTAN export by its content, as a packed download is.
    const std::string source = ascii_lowered(request_.srcfile);
    if (source.find("xml") == std::string::npos && source.find("csv") == std::string::npos &&
        !(request_.export_recognised && !request_.srcfile.empty())) {
        view_.inform("Please load NaPTAN xml file.");
        return false;
    }
    // mkgmap makes no map of an empty source; asking to replace a map first would be in vain.
    result_.map_stops = mappable_stop_count(table_);
    if (result_.map_stops == 0) {
        view_.inform(no_stops_to_map_message);
        return false;
    }
    if (!plain_file_exists(jar_) || ascii_lowered(jar_).find("map.jar") == std::string::npos) {
        view_.inform(request_.locate_jar_message);
        return false;
    }
    const std::string id = trim_blanks(request_.map_id_box);
    result_.map_path = apppath_ + "/" + id + ".img";
    if (names_file_in_folder(id) && plain_file_exists(result_.map_path)) {
        if (view_.ask("File :" + result_.map_path + " exists.\r\nReplace this file?") !=
            Answer::Yes)
            return false;
        replace_old_map_ = true;
    }
    if (!is_map_id(id)) {
        view_.inform("ID needs to be 8 digits long");
        return false;
    }
    if (priority_.number < 20 &&
        view_.ask("Priority is lower then 20.\r\nDo you want to continue?") != Answer::Yes)
        return false;
    // mkgmap writes the map with its symbols there before it becomes <ID>.img, unless the map
    // is built in the build folder, as tiles are.
    // A type box that writes no map source leaves the build to temp.mp as it is.
    const bool type_accepted = static_cast<bool>(poi_type(request_.type_box));
    tiles_ = type_accepted ? tile_count() : 1;
    single_source_first_ = tiles_ == 1 && !(type_accepted && request_.search_index);
    if (single_source_first_ && path_present(symbol_map_)) {
        if (view_.ask("File :" + symbol_map_ + " exists.\r\nReplace this file?") != Answer::Yes)
            return false;
        replace_symbol_map_ = true;
    }
    return true;
}

Status Build::build() {
    // An old map left in place would pass for the new one; it comes back if the build fails.
    if (replace_old_map_) {
        const std::string copy = result_.map_path + ".previous";
        if (std::rename(result_.map_path.c_str(), copy.c_str()) != 0)
            return Error{ErrorKind::Io,
                         "Cannot replace " + system_error_text(result_.map_path, errno)};
        old_map_copy_ = copy;
    }
    const std::string mp_path = apppath_ + temp_mp_name;
    auto written = create_mp(mp_path, request_.type_box, table_, &request_.kind_types);
    if (!written)
        return written.error();
    if (written.value() == CreateMpOutcome::InvalidType)
        view_.inform(std::string(invalid_type_message));

    const std::string batch_path = apppath_ + batch_file_name;
    view_.pump_events();
    if (Status removed = remove_file_and_wait(batch_path); !removed)
        return removed.error();

    if (!priority_.drawprio)
        return priority_.drawprio.error();
    result_.drawprio = priority_.drawprio.value();
    result_.drawprio_set = true;
    MkgmapJob job{jar_,    trim_blanks(request_.map_id_box), result_.drawprio,
                  mp_path, request_.mixed_case_labels,       stop_symbols_path(apppath_)};
    const auto type = poi_type(request_.type_box);
    std::size_t tiles = tiles_;
    if (single_source_first_) {
        // The names and the licence files go into the build folder, as a tiled map's do.
        const std::string folder = apppath_ + build_folder_name;
        job.naming = map_naming(job.map_id, folder);
        if (Status batch = write_batch(batch_path, mkgmap_command_line(job)); !batch)
            return batch;
        if (Status prepared = prepare_build_folder(folder); !prepared)
            return prepared;
        if (Status written = write_naming_files(job.naming); !written)
            return written;
        if (Status written_symbols = write_stop_symbols(apppath_); !written_symbols)
            return written_symbols.error();
        view_.pump_events();
        remove_links_to_compiler_output(apppath_, result_.map_path);
        // Asked above: an old one left there would pass for the new map's.
        if (replace_symbol_map_ && ::unlink(symbol_map_.c_str()) != 0 && errno != ENOENT)
            return Error{ErrorKind::Io, "Cannot replace " + system_error_text(symbol_map_, errno)};
        result_.compiler = runner_.run(request_.java, mkgmap_arguments(job), apppath_);
        ::unlink((apppath_ + compiled_symbols_name).c_str());
        // mkgmap left a stop out (see build_tiles): the map is built again in two tiles.
        const bool ended_well = result_.compiler.started && result_.compiler.exit_status == 0;
        if (!type || !ended_well || points_left_out(result_.compiler.output) == 0 ||
            result_.map_stops < 2)
            tiles = 0;
        else
            tiles = 2;
    }
    const bool single_source = tiles == 0;
    if (tiles > 0) {
        if (single_source_first_) {
            // The first try's map, which lacks a stop, must not pass for the tiles'.
            ::unlink(symbol_map_.c_str());
            ::unlink(result_.map_path.c_str());
        }
        TiledBuild tiled{
            apppath_,
            result_.map_path,
            job,
            type.value(),
            &request_.kind_types,
            tiles,
            request_.search_index,
            usable_processors(),
            request_.java,
            [this, &batch_path](const std::string& line) { return write_batch(batch_path, line); }};
        remove_links_to_compiler_output(apppath_, result_.map_path);
        if (Status built = build_tiles(tiled, table_, runner_, result_.compiler); !built)
            return built;
    }
    view_.stage(CreateImgStage::Compiled);
    const bool ended_well = result_.compiler.started && result_.compiler.exit_status == 0;
    // A tiled build has put its map, symbols and all, in place; a single source's is
    // gmapsupp.img yet.
    std::string taken;
    if (ended_well && is_garmin_img(result_.map_path) &&
        (!single_source || take_symbol_map(taken))) {
        result_.outcome = CreateImgOutcome::Built;
    } else {
        std::string details = errors_first(result_.compiler.output) + taken;
        if (result_.compiler.started && result_.compiler.exit_status != 0)
            details += "\nmkgmap ended with exit status " +
                       std::to_string(result_.compiler.exit_status) + ".";
        else if (ended_well && plain_file_exists(result_.map_path) &&
                 !is_garmin_img(result_.map_path))
            details += "\nmkgmap ended without an error, but " + result_.map_path +
                       " is not a Garmin map.";
        // Half of the map with its symbols would pass for a whole one.
        if (single_source_first_ && result_.compiler.started)
            ::unlink(symbol_map_.c_str());
        view_.report_failure(attempt_failed_message, details);
    }
    return {};
}

Status Build::write_batch(const std::string& batch_path, const std::string& line) {
    view_.pump_events();
    view_.pump_events();
    Savebattext(batch_path, line, [this](const std::string& message) { view_.inform(message); });
    if (!wait_for_file(batch_path, view_))
        return Error{ErrorKind::Timeout, "Timed out waiting for " + batch_path + " to be written"};
    return {};
}

std::size_t Build::tile_count() const {
    if (request_.tiles.mode == TileChoice::Mode::Off)
        return 1;
    const auto mappable = static_cast<std::size_t>(result_.map_stops);
    return std::min(
        tile_count_for(request_.tiles, mappable, request_.tile_stops, usable_processors()),
        std::max<std::size_t>(mappable, 1));
}

bool Build::take_symbol_map(std::string& details) {
    if (!is_garmin_img(symbol_map_)) {
        details += "\nmkgmap ended without an error, but wrote no " + symbol_map_ +
                   " with the map and its symbols.";
        return false;
    }
    if (std::rename(symbol_map_.c_str(), result_.map_path.c_str()) != 0) {
        details += "\nCannot put the map with its symbols in place: " +
                   system_error_text(result_.map_path, errno);
        return false;
    }
    return is_garmin_img(result_.map_path);
}

// Relies on the outcome: Built drops the copy, anything else puts it back or, without a copy,
// removes what a started compiler left.
void Build::settle_old_map() {
    if (result_.outcome == CreateImgOutcome::Built) {
        if (!old_map_copy_.empty())
            std::remove(old_map_copy_.c_str());
        return;
    }
    if (old_map_copy_.empty()) {
        // A failed run can leave an empty or half-written map, which would pass for one.
        if (result_.compiler.started)
            ::unlink(result_.map_path.c_str());
        return;
    }
    // Whatever a failed build left under the map's name is worth less than the old map.
    if (std::rename(old_map_copy_.c_str(), result_.map_path.c_str()) != 0)
        view_.inform("Cannot restore " + system_error_text(result_.map_path, errno) +
                     "; the earlier map is kept as " + old_map_copy_);
}

} // namespace

// "00000001" passes, while "1234567" and " 1234567" do not; callers trim blanks first.
bool is_map_id(const std::string& id) {
    return id.size() == 8 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

CreateImgResult create_img(const CreateImgRequest& request, const StopTable& table,
                           CreateImgView& view, CompilerRunner& runner) {
    // Build keeps references to all four arguments, which is sound because it lives only for this
    // statement and returns its result by value.
    return Build(request, table, view, runner).go();
}

} // namespace corvane
