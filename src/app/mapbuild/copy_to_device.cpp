#include "mapbuild/copy_to_device.h"

#include "mapbuild/device_copy.h"
#include "seams/file_name_bytes.h"

#include <QFile>

#include <optional>
#include <vector>

namespace corvane::app {

void copy_to_device(QWidget* parent, const QString& map_path, Seams& seams) {
    const QStringList folders = seams.devices.garmin_folders();
    if (folders.isEmpty()) {
        seams.messages.inform(parent, QString::fromLatin1(no_device_message));
        return;
    }
    // The file system of each device as it was listed: one unmounted while the user chooses
    // leaves its mount point on the computer's own disk, where no copy may go.
    std::vector<std::optional<dev_t>> devices;
    for (const QString& listed : folders)
        devices.push_back(corvane::folder_device(file_name_bytes(listed)));
    qsizetype index = 0;
    if (folders.size() > 1) {
        const std::optional<QString> chosen = seams.devices.choose(parent, folders);
        if (!chosen)
            return;
        index = folders.indexOf(*chosen);
        if (index < 0)
            return;
    }
    const std::string map = QFile::encodeName(map_path).toStdString();
    const std::string garmin = file_name_bytes(folders.at(index));
    corvane::DeviceCopyChecks checks;
    checks.device = devices.at(static_cast<std::size_t>(index));
    corvane::DeviceCopy copy = corvane::copy_map_to_device(map, garmin, false, checks);
    if (copy.outcome == corvane::DeviceCopyOutcome::Exists) {
        if (seams.messages.ask(parent, QString::fromStdString(copy.message)) != Answer::Yes)
            return;
        copy = corvane::copy_map_to_device(map, garmin, true, checks);
    }
    seams.messages.inform(parent, QString::fromStdString(copy.message));
}

} // namespace corvane::app
