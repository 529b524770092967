#include "seams/file_dialogs.h"

#include <QFileDialog>

namespace corvane::app {

std::optional<QString> QtFileDialogs::open_file(QWidget* parent, const QString& initial_name,
                                                const QString& filter, const QString& folder) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    dialog.selectFile(initial_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtFileDialogs::save_file(QWidget* parent, const QString& initial_name,
                                                const QString& filter) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    dialog.selectFile(initial_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace corvane::app
