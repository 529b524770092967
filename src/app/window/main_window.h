#pragma once

#include "common/folder_lock.h"
#include "model/stop_table.h"
#include "naptan/stop_table_filler.h"
#include "seams/seams.h"
#include "settings/road_settings.h"
#include "settings/settings.h"

#include <QFont>
#include <QMainWindow>

#include <memory>
#include <string>

namespace corvane::app {

class CreateImgController;
class MainMenu;
class StopListModel;
class WindowBuildView;
class WindowImportView;
struct WindowControls;

// The main window f1. It owns the program state and shows what the engine does with it.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Client area below the menu bar, in twips.
    static constexpr int client_width_twips = 13050;
    static constexpr int client_height_twips = 8910;

    // apppath: the program folder, without a trailing separator.
    MainWindow(Seams seams, const QString& apppath, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The Open command once a path is chosen: an existing file without "*" is imported, moved
    // to the top of the recent files and put into the title. The bytes of the path are kept
    // (a FILE argument); a path as Qt shows it is matched to the file it names.
    void open_path(const std::string& path);
    void open_path(const QString& path);
    // The program folder could not be made: said at once in the band across the top, and
    // instead of an import or a build, which would fail on it with less to go on.
    void set_program_folder_problem(const QString& problem);

    // Writes naptan.dat from the window's settings, the priority box included; nothing when
    // the file there could not be read at start (it would lose what it holds).
    void savedata();
    void cap(); // the title; while a region is active, it shows the region too

    bool import_running() const { return import_running_; }
    bool map_build_running() const { return map_build_running_; }
    // An import or a build is reading or writing temp.mp.
    bool map_source_in_use() const { return import_running_ || map_build_running_; }
    bool compiler_running() const; // the map compiler of a running build has started
    qint64 compiler_pid() const;   // its process ID while it runs, else 0
    bool closed() const { return closed_; }
    bool settings_kept() const { return settings_kept_; }
    const std::string& apppath() const { return apppath_; }
    const std::string& srcfile() const { return srcfile_; }
    float progver() const { return settings_.progver; }
    Settings& settings() { return settings_; }
    // Kinds, indicator and region, kept in corvane-road.dat in the program folder.
    const RoadSettings& road_settings() const { return road_; }
    // The map File > "Copy to device" copies: the one selected in the IMG list, else the one
    // Create IMG built last; empty when neither is there.
    QString map_to_copy() const;
    const StopTable& stop_table() const { return table_; }
    // What a StopPoint document said beyond the table, indexed like it (entry 0 only after a
    // file of <Stop> blocks).
    const StopDetails& stop_details() const { return details_; }
    const WindowControls& controls() const { return *controls_; }
    const MainMenu& menu() const { return *menu_; }
    const StopListModel& stop_list_model() const { return *stop_model_; }
    const QFont& window_font() const { return window_font_; }

  signals:
    // The window has closed and written its settings; the program ends now.
    void unloaded();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void start_up();
    void activate();
    void header();
    void loaddata();
    std::string settings_path() const { return apppath_ + settings_file_name; }
    std::string road_settings_path() const { return apppath_ + road_settings_file_name; }
    void save_road_settings();
    void choose_kind_types();
    void choose_region();
    void switch_indicator(bool on);
    void copy_map_to_device();
    void update_copy_to_device();
    QString region_caption() const;

    void on_file_menu(int index);
    void on_settings_menu(int index);
    void on_help_menu(int index);
    void open_command();
    void open_recent(int index);
    void open_existing(std::string path); // a copy: the recent list it may come from changes
    bool get_busdata();                   // false when the user cancelled the import
    void drop_cancelled_import();
    void updatmf(const std::string& path);
    // The lock for an import or a build; a refused lock is shown and gives an error.
    Result<FolderLock> take_folder_lock();
    void cancel_clicked();

    void Command1_Click(); // Create IMG
    void Command3_Click(); // Delete IMG

    void after_dialog();
    void show_about();
    void locate_mkgmap();
    void edit_script();
    void load_manual();
    void show_updates();

    Seams seams_;
    std::string apppath_;
    std::string srcfile_;
    Settings settings_;
    StopTable table_;
    RoadSettings road_;
    std::string last_map_; // the map of the last Create IMG that built one
    StopDetails details_;
    QFont window_font_;
    bool import_running_ = false;
    bool map_build_running_ = false;
    bool closed_ = false;
    bool settings_kept_ = true;
    QString program_folder_problem_;

    std::unique_ptr<WindowControls> controls_;
    MainMenu* menu_ = nullptr;
    StopListModel* stop_model_ = nullptr;
    std::unique_ptr<WindowImportView> import_view_;
    std::unique_ptr<CreateImgController> map_build_;
    WindowBuildView* build_view_ = nullptr;
};

} // namespace corvane::app
