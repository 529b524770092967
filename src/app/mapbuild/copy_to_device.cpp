/*
 * Collects everything the copy needs before a file is touched: the folder, its device and the name
 * to use. A first attempt refuses to replace a map, and a second one is made only after the user
 * agrees. Leaving any choice or question without an answer ends the function with no further
 * message.
 */
#include "mapbuild/copy_to_device.h"

#include "mapbuild/device_copy.h"
#include "seams/file_name_bytes.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace corvane::app {

QString single_map_question(const QString& map_path) {
    return QStringLiteral("Copy the map as gmapsupp.img, the one name that older devices "
                          "read?\r\nNo copies it as %1.")
        .arg(QFileInfo(map_path).fileName());
}

void copy_to_device(QWidget* parent, const QString& map_path, Seams& seams) {
    const QStringList folders = seams.devices.garmin_folders();
    if (folders.isEmpty()) {
        seams.messages.inform(parent, QString::fromLatin1(no_device_message));
        return;
    }
    // The file system of each device as it was listed: one unmounted while the user chooses
    // leaves its mount point on the computer's own disk, where no copy may go.
    std::vector<std::optional<dev_t>> devices;
    // One entry for each folder in the same order, so that one index serves both lists.
    for (const QString& listed : folders)
        devices.push_back(corvane::folder_device(file_name_bytes(listed)));
    qsizetype index = 0;
    if (folders.size() > 1) {
        const std::optional<QString> chosen = seams.devices.choose(parent, folders);
        if (!chosen)
            return;
        // An answer that is not in the list would give no valid index into the devices.
        index = folders.indexOf(*chosen);
        if (index < 0)
            return;
    }
    std::string name;
    switch (seams.messages.ask(parent, single_map_question(map_path))) {
    case Answer::Yes:
        name = corvane::single_map_name;
        break;
    case Answer::No:
        break;
    case Answer::Cancel:
        return;
    }
    const std::string map = QFile::encodeName(map_path).toStdString();
    const std::string garmin = file_name_bytes(folders.at(index));
    corvane::DeviceCopyChecks checks;
    // The device noted before the dialogs, not looked up again now, so that the copy can be
    // checked against it.
    checks.device = devices.at(static_cast<std::size_t>(index));
    corvane::DeviceCopy copy = corvane::copy_map_to_device(map, garmin, false, checks, name);
    // The fourth step of both calls is the same checks object, so the time spent on this question
    // is covered as well.
    if (copy.outcome == corvane::DeviceCopyOutcome::Exists) {
        if (seams.messages.ask(parent, QString::fromStdString(copy.message)) != Answer::Yes)
            return;
        copy = corvane::copy_map_to_device(map, garmin, true, checks, name);
    }
    // Tells the outcome of the last attempt, whether it copied the map or not.
    seams.messages.inform(parent, QString::fromStdString(copy.message));
}

} // namespace corvane::app
