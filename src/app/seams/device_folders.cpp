/*
 * Finds candidate folders by looking at the mounted volumes afresh on each call, and lets the user
 * pick one in a list dialog.
 */
#include "seams/device_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QStorageInfo>

namespace corvane::app {

QStringList QtDeviceFolders::garmin_folders() {
    QStringList folders;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString garmin = QDir(volume.rootPath()).filePath(QStringLiteral("Garmin"));
        // A plain file of that name does not count.
        if (QFileInfo(garmin).isDir())
            folders.append(garmin);
    }
    return folders;
}

std::optional<QString> QtDeviceFolders::choose(QWidget* parent, const QStringList& folders) {
    bool picked = false;
    // The list is not editable, so an accepted answer is one of the given folders; the first is
    // preselected. A cancel shows only in the flag, not in the returned text.
    const QString folder =
        QInputDialog::getItem(parent, QStringLiteral("Copy to device"), QStringLiteral("Device:"),
                              folders, 0, false, &picked);
    if (!picked)
        return std::nullopt;
    return folder;
}

} // namespace corvane::app
