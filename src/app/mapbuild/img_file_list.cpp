/*
 * Keeps a list widget in step with one folder's map files and deletes the chosen one once the user
 * agrees. Pointing the list at a folder and deleting a file both end in refresh(), which rereads
 * the folder from scratch, so the rows show the disk as of that moment.
 */
#include "mapbuild/img_file_list.h"

#include <QDir>
#include <QFile>

namespace corvane::app {

ImgFileList::ImgFileList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("File1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ImgFileList::set_folder(const QString& folder) {
    folder_ = folder;
    refresh();
}

void ImgFileList::refresh() {
    // Clearing comes before the empty check, so an unset folder leaves an empty list; QDir would
    // take an empty path as the current directory.
    clear();
    if (folder_.isEmpty())
        return;
    // Hidden files and folders do not count as map files.
    addItems(QDir(folder_).entryList({QStringLiteral("*.img")}, QDir::Files, QDir::Name));
}

QString ImgFileList::selected_name() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

QStringList ImgFileList::names() const {
    QStringList result;
    for (int row = 0; row < count(); ++row)
        result.append(item(row)->text());
    return result;
}

void delete_selected_img(QWidget* parent, ImgFileList& list, MessageBoxes& messages) {
    const QString name = list.selected_name();
    if (name.isEmpty()) {
        messages.inform(parent, QStringLiteral("Please select IMG."));
        return;
    }
    // No and Cancel both leave the file alone.
    if (messages.ask(parent, QStringLiteral("Are you sure you want to delete:") + name +
                                 QLatin1Char('?')) != Answer::Yes)
        return;
    QFile::remove(list.folder() + QLatin1Char('/') + name);
    list.refresh();
}

} // namespace corvane::app
