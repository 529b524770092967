/*
 * Paths are worked out by joining the build-time CORVANE_DATA_FROM_BIN to the executable's folder;
 * the disk is asked only where a folder or file must exist for the answer.
 */
#include "install/installed_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace corvane::app {

QString data_folder_beside(const QString& executable_folder) {
    return QDir::cleanPath(executable_folder + QStringLiteral("/" CORVANE_DATA_FROM_BIN));
}

QString installed_data_folder(const QString& executable_folder) {
    const QString folder = data_folder_beside(executable_folder);
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString installed_manual(const QString& executable_folder) {
    return data_folder_beside(executable_folder) + QStringLiteral("/manual/index.html");
}

QString manual_address(const QString& built_in_url, const QString& executable_folder) {
    if (!built_in_url.isEmpty())
        return built_in_url;
    QString manual = installed_manual(executable_folder);
    const QString source_manual = QStringLiteral(CORVANE_SOURCE_MANUAL);
    // The source manual is taken only when the installed one is missing; with neither there, the
    // address still names the installed place.
    if (!QFileInfo(manual).isFile() && QFileInfo(source_manual).isFile())
        manual = source_manual;
    return QUrl::fromLocalFile(manual).toString();
}

} // namespace corvane::app
