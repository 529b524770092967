#include "main_window.h"

#include "file_drop.h"
#include "layout/locale_text.h"
#include "main_menu.h"
#include "program_icon.h"
#include "progress_frame.h"
#include "stop_find_bar.h"
#include "stop_list_columns.h"
#include "stop_list_model.h"
#include "window_build_view.h"
#include "window_controls.h"
#include "window_fit.h"
#include "window_import_view.h"
#include "window_keys.h"

#include "common/files.h"
#include "import/import_run.h"
#include "info/about_window.h"
#include "info/updates_window.h"
#include "jobs/import_job.h"
#include "layout/readable_colours.h"
#include "layout/screen_fit.h"
#include "layout/twips.h"
#include "layout/widget_style.h"
#include "mapbuild/copy_to_device.h"
#include "mapbuild/create_img_controller.h"
#include "mapbuild/img_file_list.h"
#include "numtext/number_text.h"
#include "preview/drawn_box.h"
#include "preview/preview_window.h"
#include "seams/busy_pointer.h"
#include "settings/kind_types_dialog.h"
#include "settings/recent_files.h"
#include "settings/region_dialog.h"
#include "settings/script_editor_dialog.h"
#include "settings/settings_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

namespace corvane::app {

namespace {

// A model without rows that has the stop list's column titles, so the second list shows the same
// header over an empty body.
QStandardItemModel* placeholder_model(QObject* parent) {
    auto* model =
        new QStandardItemModel(0, static_cast<int>(StopListModel::column_titles().size()), parent);
    model->setHorizontalHeaderLabels(StopListModel::column_titles());
    model->setHeaderData(0, Qt::Horizontal, QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)),
                         Qt::TextAlignmentRole);
    return model;
}

} // namespace

MainWindow::MainWindow(Seams seams, const QString& apppath, QWidget* parent)
    : QMainWindow(parent), seams_(seams), session_(QFile::encodeName(apppath).toStdString()) {
    setObjectName(QStringLiteral("f1"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Application-wide, so the dialogs and the About picture show it too.
    QApplication::setWindowIcon(program_icon());

    menu_ = new MainMenu(*menuBar());
    connect_menu();

    // A screen too small for the design gets the whole layout smaller, never cut.
    const TwipScale designed = TwipScale::of(*this);
    layout_scale_ =
        main_window_scale(*this, designed.size(client_width_twips, client_height_twips));
    const TwipScale twips = designed.scaled(layout_scale_);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips.size(client_width_twips, client_height_twips));
    client->setFont(control_font());
    setCentralWidget(client);
    controls_ = std::make_unique<WindowControls>(*client, twips);

    stop_model_ = new StopListModel(session_.table(), session_.details(), this);
    controls_->lv1_0->setModel(stop_model_);
    let_header_sort(*controls_->lv1_0);
    controls_->find->attach(*this, *controls_->lv1_0, *stop_model_, seams_.messages);
    new FileDrop(*this, [this](const QString& file) { open_path(file); });
    controls_->lv1_1->setModel(placeholder_model(this));
    import_view_ = std::make_unique<WindowImportView>(
        WindowImportView::Parts{*this, *controls_->lv1_0, *stop_model_, *controls_->frm1,
                                *controls_->label1_0, *controls_->notice},
        seams_);
    map_build_ = std::make_unique<CreateImgController>(
        this, seams_, [this](bool enabled) { controls_->command1->setEnabled(enabled); },
        [this] { controls_->file1->refresh(); });
    build_view_ = new WindowBuildView(*controls_->frm1, seams_.clock, this);
    map_build_->show_compiler_with([this](CreateImgController::Compiler compiler) {
        // What the band said of an earlier build or import is not true of this one.
        if (compiler == CreateImgController::Compiler::Started)
            import_view_->show_notice(QString());
        build_view_->show(compiler);
    });
    connect(controls_->frm1, &ProgressFrame::cancel_clicked, this, &MainWindow::cancel_clicked);
    connect(controls_->command1, &QPushButton::clicked, this, &MainWindow::Command1_Click);
    connect(controls_->command3, &QPushButton::clicked, this, &MainWindow::Command3_Click);
    connect(controls_->file1, &QListWidget::itemSelectionChanged, this,
            &MainWindow::update_copy_to_device);
    bind_window_keys(*controls_);

    start_up();
    scale_fonts(*client, layout_scale_);
    fit_box_texts(*controls_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The program ends with an import still running (the window was closed during it): its
// thread is waited for here, as no event loop is left to deliver its end.
MainWindow::~MainWindow() {
    if (import_job_) {
        import_job_->stop();
        const ImportSummary summary = import_job_->wait();
        import_job_.reset();
        if (summary.outcome == ImportOutcome::Abandoned)
            session_.discard_map_source();
    }
    // The widgets go after the session whose table the list shows; hidden on their way out,
    // the list's view lays its rows out once more, which must find none.
    stop_model_->clear();
}

// The load handler: every step stands on its own and none reports anything.
void MainWindow::start_up() {
    QComboBox& priority = *controls_->combo1;
    for (int value = 0; value <= 31; ++value)
        priority.addItem(QString::number(value));
    // The default for a start without readable settings; show_settings() overwrites it otherwise.
    priority.setEditText(QStringLiteral("31"));
    // Only two states are acted on here: readable settings are shown and unreadable ones reported.
    // Any other state passes silently and leaves the defaults in the widgets.
    const SettingsFileCheck settings_file = session_.load_settings();
    if (settings_file.state == SettingsFileState::Readable)
        show_settings();
    else if (settings_file.state == SettingsFileState::Unreadable)
        seams_.messages.inform(this, QString::fromStdString(settings_file.message));
    session_.load_road_settings();
    // setChecked() does not emit triggered, so switch_indicator() does not run and the road
    // settings are not written back at start.
    menu_->mtl(MainMenu::indicator_entry)->setChecked(session_.road().indicator);
    // A version read from the settings file never survives.
    session_.settings().progver = program_version;
    // The title uses both the version and the region, so it is built after the road settings are
    // loaded and progver is set.
    cap();
    header();
    // A build killed with the program left its map as <ID>.img.previous: put right at once
    // when no other run holds the folder, so that the list shows the map the user had. A
    // folder held or unwritable is left as it is, without a word, as every step here is.
    (void)session_.take_folder_lock();
    controls_->file1->set_folder(QString::fromStdString(session_.apppath()));
}

void MainWindow::header() {
    stop_model_->clear();
    controls_->lv1_0->setFont(stop_list_font());
    controls_->lv1_1->setFont(placeholder_list_font());
    window_font_ = scaled_font(window_measuring_font(), layout_scale_);
    const QList<int> widths = stop_list_column_widths(window_font_);
    apply_stop_list_columns(*controls_->lv1_0, widths);
    apply_stop_list_columns(*controls_->lv1_1, widths);
}

void MainWindow::show_settings() {
    menu_->show_recent(session_.settings().recent);
    controls_->combo1->setEditText(QString::fromStdString(session_.settings().priority_box));
}

void MainWindow::savedata() {
    // The priority box is read at the moment of saving, so the settings must take its text before
    // they are written.
    take_priority_box(session_.settings(), controls_->combo1->currentText().toStdString());
    session_.save_settings();
}

void MainWindow::cap() {
    // A version shown as 2 and a source file a.csv give "Corvane 2 :a.csv", followed by the region
    // when one is active. The source is held as file name bytes, hence decodeName().
    setWindowTitle(QStringLiteral("Corvane ") +
                   user_number_text_in_locale(session_.settings().progver) + QStringLiteral(" :") +
                   QFile::decodeName(QByteArray::fromStdString(session_.srcfile())) +
                   region_caption());
}

QString MainWindow::region_caption() const {
    if (!session_.road().region.active())
        return {};
    return QStringLiteral("  [Region: ") +
           QString::fromStdString(session_.road().region.description()) + QLatin1Char(']');
}

void MainWindow::activate() {
    QLineEdit& id_box = *controls_->text2;
    id_box.deselect();
    id_box.setCursorPosition(static_cast<int>(id_box.text().size()));
    id_box.setFocus(Qt::ActiveWindowFocusReason);
    controls_->lv1_1->move(controls_->lv1_0->pos());
    keep_text_readable_on(*controls_->file1, QColor(196, 239, 254));
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The same event type also arrives when the window loses activation, so isActiveWindow() is
    // needed to keep the focus from being moved then.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Stands before the closed_ test, so a repeated close event saves again, while the steps after
    // the test run once.
    savedata();
    event->accept();
    if (closed_)
        return;
    // Set before the rest so that after_dialog() leaves the window alone from here on.
    closed_ = true;
    // This only asks the import to stop and does not wait. If the job still exists at destruction,
    // the destructor waits for its thread.
    if (import_running_)
        import_job_->stop();
    if (build_running_)
        map_build_->window_closing();
    emit unloaded();
}

// One slot per command. The entries without one (the File menu's blank entries 4 and 8)
// do nothing when chosen, as they always have.
void MainWindow::connect_menu() {
    const MainMenu& menu = *menu_;
    const auto on = [this](QAction* entry, auto slot) {
        connect(entry, &QAction::triggered, this, slot);
    };
    on(menu.mf(2), [this] { open_command(); });
    on(menu.mf(6), [this] { show_about(); });
    on(menu.mf(9), [this] { close(); });
    for (int index = MainMenu::first_recent; index <= MainMenu::last_recent; ++index)
        on(menu.mf(index), [this, index] { open_recent(index); });
    connect(&menu, &MainMenu::copy_to_device_chosen, this, &MainWindow::copy_map_to_device);
    connect(&menu, &MainMenu::map_preview_chosen, this, &MainWindow::show_preview);
    on(menu.mtl(2), [this] { locate_mkgmap(); });
    on(menu.mtl(4), [this] { edit_script(); });
    on(menu.mtl(MainMenu::region_entry), [this] { choose_region(); });
    on(menu.mtl(MainMenu::indicator_entry), [this](bool checked) { switch_indicator(checked); });
    on(menu.mtl(MainMenu::kind_types_entry), [this] { choose_kind_types(); });
    // Kept on purpose as users know it: the Help menu's entry without a caption (2) opens the
    // Updates window, and "Check for Updates" (4) does nothing.
    on(menu.mhlp(0), [this] { load_manual(); });
    on(menu.mhlp(2), [this] { show_updates(); });
}

void MainWindow::after_dialog() {
    // Not every desktop hands activation back to the window a dialog came from.
    if (closed_)
        return;
    activateWindow();
    // Called directly because activateWindow() causes no ActivationChange when the window is
    // already active, and the ID box would then not get the focus.
    activate();
}

void MainWindow::show_about() {
    // The app:: prefix is needed because the plain name would find this member function instead of
    // the free one. The same holds for the other commands that share a name with the function they
    // call.
    app::show_about(this, session_.settings().progver, QString::fromStdString(session_.apppath()));
    after_dialog();
}

void MainWindow::locate_mkgmap() {
    const bool index_before = session_.road().search_index;
    const TileChoice tiles_before = session_.road().tiles;
    app::locate_mkgmap(this, session_.settings(), seams_, &session_.road().search_index,
                       &session_.road().tiles);
    savedata();
    if (session_.road().search_index != index_before || !(session_.road().tiles == tiles_before))
        session_.save_road_settings();
    if (preview_)
        preview_->settings_changed(); // the labels' case
    after_dialog();
}

void MainWindow::edit_script() {
    // Accepted scripts stay in memory until the next savedata(), which closing the window calls at
    // the latest.
    edit_scripts(this, session_.settings().scripts);
    after_dialog();
}

void MainWindow::choose_kind_types() {
    if (edit_kind_types(this, session_.road().kind_types)) {
        session_.save_road_settings();
        import_again_for_road_change();
        if (preview_)
            preview_->settings_changed(); // the legend's types
    }
    after_dialog();
}

void MainWindow::choose_region() {
    if (edit_region(this, session_.road().region, seams_.messages))
        region_set();
    after_dialog();
}

void MainWindow::set_region_box(const GeoBox& box) {
    RegionFilter region = session_.road().region;
    if (!region.set_box(drawn_box_text(box)) || region == session_.road().region)
        return;
    session_.road().region = std::move(region);
    region_set();
}

// The region changed: kept for the next run, in the title, and greyed on the preview.
void MainWindow::region_set() {
    session_.save_road_settings();
    cap();
    if (preview_)
        preview_->region_changed();
    import_again_for_road_change();
}

void MainWindow::switch_indicator(bool on) {
    session_.road().indicator = on;
    session_.save_road_settings();
    import_again_for_road_change();
}

// A file selected in the list wins over the session's last map. With the program folder /home/u/c
// and 7.img selected, the result is /home/u/c/7.img. An empty string means there is nothing to
// copy, also when the chosen path is no longer a file.
QString MainWindow::map_to_copy() const {
    const QString selected = controls_->file1->selected_name();
    const QString path =
        selected.isEmpty()
            ? QFile::decodeName(QByteArray::fromStdString(session_.last_map()))
            : QString::fromStdString(session_.apppath()) + QLatin1Char('/') + selected;
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void MainWindow::update_copy_to_device() {
    menu_->copy_to_device()->setEnabled(!map_to_copy().isEmpty());
}

void MainWindow::copy_map_to_device() {
    // Worked out again rather than remembered, because the file may have gone since the menu entry
    // was enabled.
    const QString map = map_to_copy();
    if (!map.isEmpty())
        app::copy_to_device(this, map, seams_);
    after_dialog();
}

void MainWindow::load_manual() {
    app::load_manual(seams_);
}

void MainWindow::show_updates() {
    // The version passed on is program_version as set by start_up(), not the one read from the
    // settings file.
    app::show_updates(this, session_.settings().progver, seams_);
    after_dialog();
}

} // namespace corvane::app
