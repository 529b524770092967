#pragma once

#include "common/folder_lock.h"
#include "seams/seams.h"
#include "session/session.h"

#include <QFont>
#include <QMainWindow>

#include <memory>
#include <string>

namespace corvane::app {

class CreateImgController;
class ImportJob;
class MainMenu;
class PreviewWindow;
class StopListModel;
class WindowBuildView;
class WindowImportView;
struct WindowControls;

// The main window f1. The program's state is its session; the window keeps the widgets, one
// slot per command, and shows what the engine does.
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

    // From File > Open until the import's job has finished and its last message is shown.
    bool import_running() const { return import_running_; }
    // From Create IMG until the build's thread has ended and what follows it is shown.
    bool map_build_running() const { return build_running_; }
    // An import or a build is reading or writing temp.mp.
    bool map_source_in_use() const { return import_running_ || build_running_; }
    bool compiler_running() const; // the map compiler of a running build has started
    qint64 compiler_pid() const;   // its process ID while it runs, else 0
    bool closed() const { return closed_; }
    bool settings_kept() const { return session_.settings_kept(); }
    const std::string& apppath() const { return session_.apppath(); }
    const std::string& srcfile() const { return session_.srcfile(); }
    float progver() const { return session_.settings().progver; }
    Settings& settings() { return session_.settings(); }
    // Kinds, indicator and region, kept in corvane-road.dat in the program folder.
    const RoadSettings& road_settings() const { return session_.road(); }
    // The map File > "Copy to device" copies: the one selected in the IMG list, else the one
    // Create IMG built last; empty when neither is there.
    QString map_to_copy() const;
    const StopTable& stop_table() const { return session_.table(); }
    const StopDetails& stop_details() const { return session_.details(); }
    const WindowControls& controls() const { return *controls_; }
    const MainMenu& menu() const { return *menu_; }
    const StopListModel& stop_list_model() const { return *stop_model_; }
    const QFont& window_font() const { return window_font_; }
    // 1 as designed; below 1 on a screen too small for the design (fit_scale).
    double layout_scale() const { return layout_scale_; }
    // File > "Map Preview...": made on its first use, then shown again; null before.
    PreviewWindow* preview() const { return preview_; }
    void show_preview();
    // The region's box, as a box drawn on the preview gives it: the road settings take it
    // (the area codes stay) as Settings > Region... does.
    void set_region_box(const GeoBox& box);

  signals:
    // The window has closed and written its settings; the program ends now.
    void unloaded();
    // An import has ended, with what follows it shown (a message, the title, the recent files).
    void import_finished();
    // A Create IMG has ended, the IMG list and the buttons shown as it left them.
    void build_finished();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void start_up();
    void activate();
    void header();
    void show_settings();
    void connect_menu();
    void choose_kind_types();
    void choose_region();
    void region_set();
    void list_current_changed();
    void choose_stop_in_list(std::int32_t stop);
    void switch_indicator(bool on);
    void copy_map_to_device();
    void update_copy_to_device();
    QString region_caption() const;

    void open_command();
    void open_recent(int index);
    void open_existing(std::string path); // a copy: the recent list it may come from changes
    // Starts the import's job; import_ended() follows on this thread when the run is over.
    void get_busdata(const std::string& path, FolderLock lock);
    void import_ended(const ImportSummary& summary, const std::string& path);
    // A road setting changed: the open export is imported again, as File > Open would, so
    // that the list and Create IMG hold the stops and labels the setting now gives. During an
    // import or a build it follows their end.
    void import_again_for_road_change();
    void import_again_if_due();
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
    Session session_;
    QFont window_font_;
    double layout_scale_ = 1.0;
    // File > Open from the import to its last message: longer than the session's import, so
    // that no second command starts from a message box that follows it.
    bool import_running_ = false;
    bool build_running_ = false;
    bool import_again_due_ = false;
    bool closed_ = false;
    QString program_folder_problem_;

    std::unique_ptr<WindowControls> controls_;
    MainMenu* menu_ = nullptr;
    StopListModel* stop_model_ = nullptr;
    std::unique_ptr<WindowImportView> import_view_;
    // The running import; it goes before the view and the session that it reports to and fills.
    std::unique_ptr<ImportJob> import_job_;
    std::unique_ptr<CreateImgController> map_build_;
    WindowBuildView* build_view_ = nullptr;
    PreviewWindow* preview_ = nullptr;
    bool choosing_from_preview_ = false;
};

} // namespace corvane::app
