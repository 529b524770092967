#pragma once

#include "common/folder_lock.h"
#include "common/result.h"
#include "import/import_run.h"
#include "mapbuild/compiler_runner.h"
#include "mapbuild/create_img.h"
#include "model/stop_details.h"
#include "model/stop_table.h"
#include "settings/road_settings.h"
#include "settings/settings.h"

#include <atomic>
#include <chrono>
#include <string>

namespace corvane {

// What one run of the program works on, whichever front end drives it: the program folder
// and its settings, the open export with the stop table and details read from it, and the
// map built last. The window and the command line keep only what they show and how they
// ask; the steps on this state (lock, import, build, the clean-up after a stopped run) are
// done here, so that both do them alike and in the same order.
class Session {
  public:
    // apppath: the program folder, without a trailing separator.
    explicit Session(std::string apppath) : apppath_(std::move(apppath)) {}

    const std::string& apppath() const { return apppath_; }
    std::string settings_path() const { return apppath_ + settings_file_name; }
    std::string road_settings_path() const { return apppath_ + road_settings_file_name; }

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    // Kinds, indicator and region: corvane-road.dat in the program folder, or the options.
    RoadSettings& road() { return road_; }
    const RoadSettings& road() const { return road_; }

    // Reads naptan.dat when it can be read; a file there that cannot be read is reported and
    // makes this run keep no settings: defaults written over it would lose what it holds.
    SettingsFileCheck load_settings();
    // Writes naptan.dat; nothing when the file there could not be read at start. Nothing is
    // reported: a read-only program folder just keeps no settings.
    void save_settings() const;
    void load_road_settings();
    // As naptan.dat: a folder whose settings could not be read keeps none of this run.
    void save_road_settings() const;
    bool settings_kept() const { return settings_kept_; }

    // The open export: its path as the user gave it (the bytes), empty when none is open.
    const std::string& srcfile() const { return srcfile_; }
    const StopTable& table() const { return table_; }
    // What a StopPoint document said beyond the table, indexed like it (entry 0 only after a
    // file of <Stop> blocks).
    const StopDetails& details() const { return details_; }
    // The map of the last build that made one; empty before.
    const std::string& last_map() const { return last_map_; }

    // How long the map compiler may run before it is stopped as a failed build; zero: as
    // long as it takes. One default for the window and the command line.
    std::chrono::seconds compiler_timeout() const { return compiler_timeout_; }
    void set_compiler_timeout(std::chrono::seconds timeout) { compiler_timeout_ = timeout; }

    bool importing() const { return importing_; }
    bool building() const { return building_; }
    // An import or a build is reading or writing temp.mp.
    bool map_source_in_use() const { return importing_ || building_; }

    // The folder lock for an import or a build. Once it is held, what a killed run left in
    // the folder is put right (nobody else can be writing there then); held() on the lock
    // tells the caller that this happened, so that it can show a map that came back.
    Result<FolderLock> take_folder_lock() const;

    // Imports the export at path into the table and the details and writes a fresh temp.mp,
    // with the road settings of the session. The path becomes the open export.
    ImportSummary open(const std::string& path, const std::string& type_box_text,
                       ImportEvents& events, bool all_stops = false);
    // open() in two steps, for a front end that runs the import on a thread of its own: the
    // first (on the caller's thread) makes the path the open export and takes the road
    // settings as they are now; the second fills the table and the details and writes the
    // map source, and touches nothing else of the session, so that the caller's thread may
    // read the settings and change the road settings meanwhile.
    ImportRequest import_request(const std::string& path, const std::string& type_box_text,
                                 bool all_stops = false);
    ImportSummary import(const ImportRequest& request, ImportEvents& events);
    // An import that was cancelled: the stops read so far and the half-written map source
    // go (a build must not take them for the file's), and no export is open.
    void drop_open_export();
    // The map source of a run stopped part-way goes: half of it would pass for the map of
    // the whole file.
    void discard_map_source() const;

    // A build request filled from the session: the open export, the program folder, the
    // mkgmap.jar (Debian's when none is set and it is installed) and label case of the
    // settings, the kind types, tiles and search index of the road settings. The caller adds
    // the boxes and what it chooses otherwise.
    CreateImgRequest build_request() const;
    // Create IMG from the table. The draw priority it settles on goes into the settings and
    // a map it built becomes the last map.
    CreateImgResult build(const CreateImgRequest& request, CreateImgView& view,
                          CompilerRunner& runner);
    // build() in two steps, for a front end that builds on a thread of its own: compile()
    // reads the table and touches nothing else of the session, record_build() (on the
    // caller's thread, once it is over) keeps the draw priority and the map.
    CreateImgResult compile(const CreateImgRequest& request, CreateImgView& view,
                            CompilerRunner& runner);
    void record_build(const CreateImgResult& result);
    // A build stopped from outside (a signal): before mkgmap had the whole map source, what
    // is there is half of it and goes.
    void build_interrupted(const CreateImgResult& result) const;

  private:
    std::string apppath_;
    Settings settings_;
    RoadSettings road_;
    bool settings_kept_ = true;
    std::string srcfile_;
    StopTable table_;
    StopDetails details_;
    bool export_recognised_ = false; // the last import read a StopPoint document or CSV export
    std::string last_map_;
    std::chrono::seconds compiler_timeout_{0};
    // Written by the thread a front end runs the import or build on, read from any.
    std::atomic<bool> importing_{false};
    std::atomic<bool> building_{false};
};

} // namespace corvane
