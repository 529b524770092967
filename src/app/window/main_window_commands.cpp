// The commands of the main window that read or write temp.mp: File > Open, the recent
// entries, a FILE argument, Create IMG, and the Cancel button that ends them.
#include "main_window.h"

#include "main_menu.h"
#include "stop_list_model.h"
#include "window_controls.h"
#include "window_import_view.h"

#include "common/files.h"
#include "import/import_run.h"
#include "jobs/import_job.h"
#include "mapbuild/build_report.h"
#include "mapbuild/create_img_controller.h"
#include "mapbuild/img_file_list.h"
#include "seams/busy_pointer.h"
#include "seams/file_name_bytes.h"
#include "settings/recent_files.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace corvane::app {

void MainWindow::open_command() {
    // A second import would resize the stop table under the running one, and an import during
    // a build would rewrite the map source that mkgmap is reading.
    if (map_source_in_use())
        return;
    const std::optional<QString> chosen = seams_.files.open_file(
        this, QStringLiteral("*.xml"),
        QStringLiteral("NaPTAN exports (*.xml *.csv *.zip *.gz *.xz);;OpenStreetMap files "
                       "(*.osm);;All files (*)"),
        QString());
    if (chosen)
        open_path(*chosen);
}

void MainWindow::open_recent(int index) {
    if (map_source_in_use())
        return;
    const auto entry = static_cast<std::size_t>(index - MainMenu::first_recent);
    open_existing(session_.settings().recent.at(entry));
}

void MainWindow::open_path(const std::string& path) {
    if (!map_source_in_use())
        open_existing(path);
}

void MainWindow::open_path(const QString& path) {
    open_path(file_name_bytes(path));
}

void MainWindow::open_existing(std::string path) {
    if (!is_openable_source(path))
        return;
    Result<FolderLock> lock = take_folder_lock();
    if (!lock)
        return;
    get_busdata(path, std::move(lock).value());
}

void MainWindow::set_program_folder_problem(const QString& problem) {
    program_folder_problem_ = problem;
    import_view_->show_notice(problem);
}

Result<FolderLock> MainWindow::take_folder_lock() {
    if (!program_folder_problem_.isEmpty() &&
        !QFileInfo(QFile::decodeName(session_.apppath().c_str())).isDir()) {
        seams_.messages.inform(this, program_folder_problem_);
        return Error{ErrorKind::NotFound, program_folder_problem_.toStdString()};
    }
    Result<FolderLock> lock = session_.take_folder_lock();
    if (!lock)
        seams_.messages.inform(this, QString::fromStdString(lock.error().message));
    else if (lock.value().held())
        controls_->file1->refresh(); // a map may have come back
    return lock;
}

void MainWindow::get_busdata(const std::string& path, FolderLock lock) {
    import_running_ = true;
    // The records of a build would land in the middle of the map source being written.
    controls_->command1->setEnabled(false);
    import_view_->starting();
    // Taken here: the window may change the road settings while the job runs.
    const ImportRequest request =
        session_.import_request(path, controls_->text1->text().toStdString());
    import_job_ = std::make_unique<ImportJob>(
        *import_view_, std::move(lock),
        [this, request](ImportEvents& events) { return session_.import(request, events); }, *this,
        [this, path](const ImportSummary& summary) { import_ended(summary, path); });
    import_job_->start();
}

void MainWindow::import_ended(const ImportSummary& summary, const std::string& path) {
    // The job's thread has ended; the folder lock goes with it.
    import_job_.reset();
    if (summary.outcome == ImportOutcome::Completed && summary.left_out > 0 && !closed_)
        seams_.messages.inform(this,
                               QString::fromStdString(outside_region_message(summary.left_out)));
    if (summary.outcome == ImportOutcome::Completed && summary.holds_no_stops && !closed_)
        import_view_->show_notice(QString::fromStdString(no_stops_message(
            QFile::decodeName(QByteArray::fromStdString(session_.srcfile())).toStdString())));
    // A run that stopped half-way leaves no busy pointer behind.
    if (summary.outcome == ImportOutcome::Abandoned)
        busyoff();
    // Closing the window ends an import as Cancel does: the half-written map source goes, or
    // the next build would take it for the file's.
    if (summary.outcome == ImportOutcome::Abandoned && closed_)
        session_.discard_map_source();
    import_running_ = false;
    controls_->command1->setEnabled(true);
    if (!closed_) {
        if (summary.outcome == ImportOutcome::Abandoned && import_view_->cancelled()) {
            drop_cancelled_import();
        } else {
            updatmf(path);
            cap();
        }
    }
    emit import_finished();
    import_again_if_due();
}

void MainWindow::import_again_for_road_change() {
    if (closed_ || session_.srcfile().empty()) {
        import_again_due_ = false;
        return;
    }
    if (map_source_in_use()) {
        import_again_due_ = true;
        return;
    }
    import_again_due_ = false;
    open_existing(session_.srcfile());
}

void MainWindow::import_again_if_due() {
    if (import_again_due_)
        import_again_for_road_change();
}

// The stops read so far and the half-written map source go: a build must not take them for
// the file's.
void MainWindow::drop_cancelled_import() {
    session_.drop_open_export();
    import_view_->show_no_import();
    cap();
}

void MainWindow::cancel_clicked() {
    if (import_running_) {
        import_view_->cancel();
        import_job_->stop();
    } else if (build_running_)
        map_build_->cancel();
}

void MainWindow::updatmf(const std::string& path) {
    corvane::updatmf(session_.settings().recent, path);
    menu_->show_recent(session_.settings().recent);
}

void MainWindow::Command1_Click() {
    if (map_source_in_use())
        return;
    Result<FolderLock> lock = take_folder_lock();
    if (!lock)
        return;
    CreateImgRequest request = session_.build_request();
    request.map_id_box = controls_->text2->text().toStdString();
    request.priority_box = controls_->combo1->currentText().toStdString();
    request.type_box = controls_->text1->text().toStdString();
    build_running_ = true;
    // The lock is held until the build's end reaches the window.
    auto held = std::make_shared<FolderLock>(std::move(lock).value());
    map_build_->run(request, session_, [this, held](const CreateImgResult& result) mutable {
        held.reset();
        build_running_ = false;
        // Said in the band, not in a box: a map that was built needs no answer.
        if (!closed_ && result.outcome == CreateImgOutcome::Built)
            import_view_->show_notice(QString::fromStdString(map_built_message(
                result.map_path, result.map_stops, map_build_->seconds_since_start())));
        if (!closed_)
            update_copy_to_device();
        emit build_finished();
        import_again_if_due();
    });
}

bool MainWindow::compiler_running() const {
    return map_build_->compiler_running();
}

qint64 MainWindow::compiler_pid() const {
    return map_build_->compiler_pid();
}

void MainWindow::Command3_Click() {
    delete_selected_img(this, *controls_->file1, seams_.messages);
    update_copy_to_device();
}

} // namespace corvane::app
