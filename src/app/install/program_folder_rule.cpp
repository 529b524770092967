/*
 * Decides in which folder the program keeps its files. One step gathers facts about the system, a
 * second chooses from them, and only locate_program_folder makes anything on disk, so the first
 * two also serve to tell the choice without acting on it.
 */
#include "install/program_folder_rule.h"

#include "install/installed_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace corvane::app {

QString absolute_folder(const QString& folder) {
    // A relative folder is resolved against the current directory: "maps/../data/" typed in
    // /home/a gives "/home/a/data".
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The size test keeps the root "/" from being cut down to an empty text.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

ProgramFolder choose_program_folder(const ProgramFolderFacts& facts) {
    if (!facts.home.isEmpty())
        return {absolute_folder(facts.home), ProgramFolderKind::Home, {}};
    // Root may write into an installed bin folder; the settings still belong to the user.
    if (facts.installed || !facts.executable_folder_writable)
        return {absolute_folder(facts.per_user_folder), ProgramFolderKind::PerUser, {}};
    return {absolute_folder(facts.executable_folder), ProgramFolderKind::OwnFolder, {}};
}

ProgramFolderFacts program_folder_facts(const QString& home, const QString& executable_folder) {
    ProgramFolderFacts facts;
    facts.home = home;
    facts.executable_folder = executable_folder;
    facts.executable_folder_writable = QFileInfo(executable_folder).isWritable();
    facts.installed = !installed_data_folder(executable_folder).isEmpty();
    facts.per_user_folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return facts;
}

ProgramFolder locate_program_folder(const QString& home, const QString& executable_folder) {
    ProgramFolder folder = choose_program_folder(program_folder_facts(home, executable_folder));
    if (folder.kind == ProgramFolderKind::PerUser) {
        std::error_code failed;
        std::filesystem::create_directories(QFile::encodeName(folder.path).toStdString(), failed);
        // An error alone is not a problem: the folder may be there all the same, and then it can
        // be used.
        if (failed && !QFileInfo(folder.path).isDir())
            folder.problem = QStringLiteral("Cannot make the program folder %1: %2")
                                 .arg(folder.path, QString::fromStdString(failed.message()));
    }
    return folder;
}

QString program_folder_description(const ProgramFolder& folder) {
    switch (folder.kind) {
    case ProgramFolderKind::Home:
        return QStringLiteral("folder given by --home ") + folder.path;
    case ProgramFolderKind::PerUser:
        return QStringLiteral("per-user folder ") + folder.path;
    case ProgramFolderKind::OwnFolder:
        // Leaves the switch for the return below it, so the function returns a text on every path.
        break;
    }
    return QStringLiteral("program's own folder ") + folder.path;
}

} // namespace corvane::app
