/*
 * Runs Qt's file dialog for both opening and saving. The two public methods differ in the accept
 * mode and in the folder they pass to chosen_file, which sets up the dialog, waits for the user
 * and returns one path or nullopt.
 */
#include "seams/file_dialogs.h"

#include <QFileDialog>

namespace corvane::app {

namespace {

// The file the user picks in Qt's dialog, to open or to save as.
std::optional<QString> chosen_file(QWidget* parent, QFileDialog::AcceptMode mode,
                                   const QString& initial_name, const QString& filter,
                                   const QString& folder) {
    QFileDialog dialog(parent);
    // This mode also accepts a name that does not exist, which saving needs. A caller of open_file
    // must therefore not rely on the file being there.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(mode);
    // An empty folder leaves the dialog in the directory Qt starts it in.
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    dialog.selectFile(initial_name);
    // constFirst needs a list that is not empty, so an accepted dialog without a file counts as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtFileDialogs::open_file(QWidget* parent, const QString& initial_name,
                                                const QString& filter, const QString& folder) {
    return chosen_file(parent, QFileDialog::AcceptOpen, initial_name, filter, folder);
}

std::optional<QString> QtFileDialogs::save_file(QWidget* parent, const QString& initial_name,
                                                const QString& filter) {
    // Qt asks before replacing a file by default in AcceptSave mode, and that option is left on
    // here.
    return chosen_file(parent, QFileDialog::AcceptSave, initial_name, filter, QString());
}

} // namespace corvane::app
