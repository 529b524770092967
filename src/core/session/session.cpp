/*
 * Carries the state of a session between the settings files, the import and the map build. An
 * import fills table_ and details_ and sets export_recognised_; build_request then gathers the
 * source path, settings and road options, and compile hands them to create_img together with
 * table_. The results come back through record_build. The order matters: import_request and import
 * have to run before build_request, which copies what they left behind.
 */
#include "session/session.h"

#include "common/files.h"
#include "mapbuild/killed_run.h"
#include "mapbuild/mkgmap_command.h"

namespace corvane {

namespace {

// Sets a flag for the length of a step; the flags stay right if a front end's event pumping
// asks about them meanwhile.
class Running {
  public:
    explicit Running(std::atomic<bool>& flag) : flag_(flag) { flag_ = true; }
    // A copy would clear the flag when it was destroyed, while the step was still running.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    // Also runs when the step throws, so the flag does not stay set after a failure.
    ~Running() { flag_ = false; }

  private:
    std::atomic<bool>& flag_;
};

} // namespace

SettingsFileCheck Session::load_settings() {
    SettingsFileCheck check = check_settings_file(settings_path());
    // With an unreadable file settings_kept_ is cleared instead, and then both save_settings and
    // save_road_settings write nothing, so the user's file is not replaced by settings that did
    // not come from it.
    if (check.state == SettingsFileState::Readable)
        (void)loaddata(settings_path(), settings_); // a file that breaks off keeps what was read
    else if (check.state == SettingsFileState::Unreadable)
        settings_kept_ = false;
    return check;
}

void Session::save_settings() const {
    if (settings_kept_)
        (void)savedata(settings_path(), settings_);
}

void Session::load_road_settings() {
    road_ = corvane::load_road_settings(road_settings_path());
}

void Session::save_road_settings() const {
    if (settings_kept_)
        (void)corvane::save_road_settings(road_settings_path(), road_);
}

Result<FolderLock> Session::take_folder_lock() const {
    Result<FolderLock> lock = FolderLock::take(apppath_);
    // A successful result may still come without the lock being held; the folder is then left as
    // it is.
    if (lock && lock.value().held())
        tidy_after_killed_run(apppath_);
    return lock;
}

ImportSummary Session::open(const std::string& path, const std::string& type_box_text,
                            ImportEvents& events, bool all_stops) {
    return import(import_request(path, type_box_text, all_stops), events);
}

ImportRequest Session::import_request(const std::string& path, const std::string& type_box_text,
                                      bool all_stops) {
    // Remembered here, not in import, and later read by build_request as the source of the map.
    srcfile_ = path;
    ImportRequest request{path, apppath_, type_box_text, road_};
    request.all_stops = all_stops;
    return request;
}

ImportSummary Session::import(const ImportRequest& request, ImportEvents& events) {
    const Running running(importing_);
    const ImportSummary summary = get_busdata(request, table_, details_, events);
    export_recognised_ = summary.stop_points;
    return summary;
}

void Session::drop_open_export() {
    // All of this goes together, so that a later build_request does not pair the old path with an
    // empty table.
    table_ = StopTable{};
    details_.reset();
    discard_map_source();
    srcfile_.clear();
    export_recognised_ = false;
}

void Session::discard_map_source() const {
    remove_map_source(apppath_);
}

CreateImgRequest Session::build_request() const {
    CreateImgRequest request;
    request.srcfile = srcfile_;
    request.export_recognised = export_recognised_;
    // The fallback below fills in the request only; settings_.mkgmappath stays empty, and saving
    // the settings does not write the Debian path into them.
    request.mkgmappath = settings_.mkgmappath;
    // A program folder that names no mkgmap.jar uses the one Debian installs, as the Settings
    // dialog shows it.
    if (request.mkgmappath.empty() && plain_file_exists(debian_mkgmap_jar))
        request.mkgmappath = debian_mkgmap_jar;
    request.apppath = apppath_;
    request.mixed_case_labels = settings_.mixed_case_labels;
    request.kind_types = road_.kind_types;
    request.tiles = road_.tiles;
    request.search_index = road_.search_index;
    return request;
}

CreateImgResult Session::build(const CreateImgRequest& request, CreateImgView& view,
                               CompilerRunner& runner) {
    // The two halves can also be called separately: compile leaves settings_ and last_map_ alone,
    // and record_build is what updates them.
    const CreateImgResult result = compile(request, view, runner);
    record_build(result);
    return result;
}

CreateImgResult Session::compile(const CreateImgRequest& request, CreateImgView& view,
                                 CompilerRunner& runner) {
    const Running running(building_);
    return create_img(request, table_, view, runner);
}

void Session::record_build(const CreateImgResult& result) {
    // Taken over whatever the outcome, whereas last_map_ changes only after a successful build and
    // otherwise keeps naming the earlier map.
    if (result.drawprio_set)
        settings_.drawprio = result.drawprio;
    if (result.outcome == CreateImgOutcome::Built)
        last_map_ = result.map_path;
}

void Session::build_interrupted(const CreateImgResult& result) const {
    // Once the compiler has started, the map source is left in place.
    if (!result.compiler.started)
        discard_map_source();
}

} // namespace corvane
