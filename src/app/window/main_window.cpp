#include "main_window.h"

#include "layout/locale_text.h"
#include "main_menu.h"
#include "program_icon.h"
#include "progress_frame.h"
#include "stop_list_columns.h"
#include "stop_list_model.h"
#include "window_build_view.h"
#include "window_controls.h"
#include "window_import_view.h"

#include "common/files.h"
#include "import/import_run.h"
#include "info/about_window.h"
#include "info/updates_window.h"
#include "layout/twips.h"
#include "layout/widget_style.h"
#include "mapbuild/copy_to_device.h"
#include "mapbuild/create_img_controller.h"
#include "mapbuild/img_file_list.h"
#include "numtext/number_text.h"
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
    : QMainWindow(parent), seams_(seams), apppath_(QFile::encodeName(apppath).toStdString()) {
    setObjectName(QStringLiteral("f1"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Application-wide, so the dialogs and the About picture show it too.
    QApplication::setWindowIcon(program_icon());

    const TwipScale twips = TwipScale::of(*this);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips.size(client_width_twips, client_height_twips));
    client->setFont(control_font());
    setCentralWidget(client);
    controls_ = std::make_unique<WindowControls>(*client, twips);

    menu_ = new MainMenu(*menuBar());
    connect(menu_, &MainMenu::file_chosen, this, &MainWindow::on_file_menu);
    connect(menu_, &MainMenu::settings_chosen, this, &MainWindow::on_settings_menu);
    connect(menu_, &MainMenu::help_chosen, this, &MainWindow::on_help_menu);
    connect(menu_, &MainMenu::copy_to_device_chosen, this, &MainWindow::copy_map_to_device);

    stop_model_ = new StopListModel(table_, this);
    controls_->lv1_0->setModel(stop_model_);
    controls_->lv1_1->setModel(placeholder_model(this));
    import_view_ = std::make_unique<WindowImportView>(
        WindowImportView::Parts{*this, *controls_->lv1_0, *stop_model_, *controls_->frm1,
                                *controls_->label1_0, *controls_->notice},
        seams_);
    map_build_ = std::make_unique<CreateImgController>(
        this, seams_, [this](bool enabled) { controls_->command1->setEnabled(enabled); },
        [this] { controls_->file1->refresh(); });
    build_view_ = new WindowBuildView(*controls_->frm1, seams_.clock, this);
    map_build_->show_compiler_with(
        [this](CreateImgController::Compiler compiler) { build_view_->show(compiler); });
    connect(controls_->frm1, &ProgressFrame::cancel_clicked, this, &MainWindow::cancel_clicked);
    connect(controls_->command1, &QPushButton::clicked, this, &MainWindow::Command1_Click);
    connect(controls_->command3, &QPushButton::clicked, this, &MainWindow::Command3_Click);
    connect(controls_->file1, &QListWidget::itemSelectionChanged, this,
            &MainWindow::update_copy_to_device);

    start_up();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow() = default;

// The load handler: every step stands on its own and none reports anything.
void MainWindow::start_up() {
    QComboBox& priority = *controls_->combo1;
    for (int value = 0; value <= 31; ++value)
        priority.addItem(QString::number(value));
    priority.setEditText(QStringLiteral("31"));
    const SettingsFileCheck settings_file = check_settings_file(settings_path());
    if (settings_file.state == SettingsFileState::Readable) {
        loaddata();
    } else if (settings_file.state == SettingsFileState::Unreadable) {
        // Defaults written over it would lose what it holds: this run keeps no settings.
        settings_kept_ = false;
        seams_.messages.inform(this, QString::fromStdString(settings_file.message));
    }
    road_ = load_road_settings(road_settings_path());
    menu_->mtl(MainMenu::indicator_entry)->setChecked(road_.indicator);
    // A version read from the settings file never survives.
    settings_.progver = program_version;
    cap();
    header();
    controls_->file1->set_folder(QString::fromStdString(apppath_));
}

void MainWindow::header() {
    stop_model_->clear();
    controls_->lv1_0->setFont(stop_list_font());
    controls_->lv1_1->setFont(placeholder_list_font());
    window_font_ = window_measuring_font();
    const QList<int> widths = stop_list_column_widths(window_font_);
    apply_stop_list_columns(*controls_->lv1_0, widths);
    apply_stop_list_columns(*controls_->lv1_1, widths);
}

void MainWindow::loaddata() {
    // A file that breaks off keeps what was read up to there.
    (void)corvane::loaddata(settings_path(), settings_);
    menu_->show_recent(settings_.recent);
    controls_->combo1->setEditText(QString::fromStdString(settings_.priority_box));
}

void MainWindow::savedata() {
    take_priority_box(settings_, controls_->combo1->currentText().toStdString());
    if (!settings_kept_)
        return;
    // Nothing is reported: a read-only program folder just keeps no settings.
    (void)corvane::savedata(settings_path(), settings_);
}

void MainWindow::cap() {
    setWindowTitle(QStringLiteral("Corvane ") + user_number_text_in_locale(settings_.progver) +
                   QStringLiteral(" :") + QFile::decodeName(QByteArray::fromStdString(srcfile_)) +
                   region_caption());
}

QString MainWindow::region_caption() const {
    if (!road_.region.active())
        return {};
    return QStringLiteral("  [Region: ") + QString::fromStdString(road_.region.description()) +
           QLatin1Char(']');
}

void MainWindow::activate() {
    QLineEdit& id_box = *controls_->text2;
    id_box.deselect();
    id_box.setCursorPosition(static_cast<int>(id_box.text().size()));
    id_box.setFocus(Qt::ActiveWindowFocusReason);
    controls_->lv1_1->move(controls_->lv1_0->pos());
    QPalette palette = controls_->file1->palette();
    palette.setColor(QPalette::Base, QColor(196, 239, 254));
    controls_->file1->setPalette(palette);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    savedata();
    event->accept();
    if (closed_)
        return;
    closed_ = true;
    if (import_running_)
        import_view_->abandon();
    if (map_build_running_)
        map_build_->window_closing();
    emit unloaded();
}

void MainWindow::on_file_menu(int index) {
    switch (index) {
    case 2:
        open_command();
        break;
    case 6:
        show_about();
        break;
    case 9:
        close();
        break;
    default:
        if (index >= MainMenu::first_recent && index <= MainMenu::last_recent)
            open_recent(index);
        break;
    }
}

void MainWindow::on_settings_menu(int index) {
    if (index == 2)
        locate_mkgmap();
    else if (index == 4)
        edit_script();
    else if (index == MainMenu::region_entry)
        choose_region();
    else if (index == MainMenu::indicator_entry)
        switch_indicator(menu_->mtl(index)->isChecked());
    else if (index == MainMenu::kind_types_entry)
        choose_kind_types();
}

void MainWindow::on_help_menu(int index) {
    if (index == 0)
        load_manual();
    else if (index == 2)
        show_updates();
}

void MainWindow::after_dialog() {
    // Not every desktop hands activation back to the window a dialog came from.
    if (closed_)
        return;
    activateWindow();
    activate();
}

void MainWindow::show_about() {
    app::show_about(this, settings_.progver, QString::fromStdString(apppath_));
    after_dialog();
}

void MainWindow::locate_mkgmap() {
    app::locate_mkgmap(this, settings_, seams_);
    savedata();
    after_dialog();
}

void MainWindow::edit_script() {
    edit_scripts(this, settings_.scripts);
    after_dialog();
}

void MainWindow::choose_kind_types() {
    if (edit_kind_types(this, road_.kind_types))
        save_road_settings();
    after_dialog();
}

void MainWindow::choose_region() {
    if (edit_region(this, road_.region, seams_.messages)) {
        save_road_settings();
        cap();
    }
    after_dialog();
}

void MainWindow::switch_indicator(bool on) {
    road_.indicator = on;
    save_road_settings();
}

void MainWindow::save_road_settings() {
    // As naptan.dat: a folder whose settings could not be read keeps none of this run.
    if (settings_kept_)
        (void)corvane::save_road_settings(road_settings_path(), road_);
}

QString MainWindow::map_to_copy() const {
    const QString selected = controls_->file1->selected_name();
    const QString path = selected.isEmpty()
                             ? QFile::decodeName(QByteArray::fromStdString(last_map_))
                             : QString::fromStdString(apppath_) + QLatin1Char('/') + selected;
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void MainWindow::update_copy_to_device() {
    menu_->copy_to_device()->setEnabled(!map_to_copy().isEmpty());
}

void MainWindow::copy_map_to_device() {
    const QString map = map_to_copy();
    if (!map.isEmpty())
        app::copy_to_device(this, map, seams_);
    after_dialog();
}

void MainWindow::load_manual() {
    app::load_manual(seams_);
}

void MainWindow::show_updates() {
    app::show_updates(this, settings_.progver, seams_);
    after_dialog();
}

} // namespace corvane::app
