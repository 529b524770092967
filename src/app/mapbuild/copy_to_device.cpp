#include "mapbuild/copy_to_device.h"

#include "road/device_copy.h"
#include "seams/file_name_bytes.h"

#include <QFile>

namespace corvane::app {

void copy_to_device(QWidget* parent, const QString& map_path, Seams& seams) {
    const QStringList folders = seams.devices.garmin_folders();
    if (folders.isEmpty()) {
        seams.messages.inform(parent, QString::fromLatin1(no_device_message));
        return;
    }
    QString folder = folders.constFirst();
    if (folders.size() > 1) {
        const std::optional<QString> chosen = seams.devices.choose(parent, folders);
        if (!chosen)
            return;
        folder = *chosen;
    }
    const std::string map = QFile::encodeName(map_path).toStdString();
    const std::string garmin = file_name_bytes(folder);
    corvane::DeviceCopy copy = corvane::copy_map_to_device(map, garmin, false);
    if (copy.outcome == corvane::DeviceCopyOutcome::Exists) {
        if (seams.messages.ask(parent, QString::fromStdString(copy.message)) != Answer::Yes)
            return;
        copy = corvane::copy_map_to_device(map, garmin, true);
    }
    seams.messages.inform(parent, QString::fromStdString(copy.message));
}

} // namespace corvane::app
