#pragma once

#include "mapbuild/mkgmap_command.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

namespace corvane::app::testing {

// Where Debian installs the map compiler; builds with it need java on PATH as well.
inline const QString debian_mkgmap = QString::fromLatin1(corvane::debian_mkgmap_jar);

inline bool java_available() {
    return !QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty();
}

inline bool mkgmap_available() {
    return QFile::exists(debian_mkgmap) && java_available();
}

} // namespace corvane::app::testing
