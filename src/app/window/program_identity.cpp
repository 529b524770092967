/*
 * Gives Qt the application name, version and desktop file name; the setters are static, so no
 * application object has to exist yet.
 */
#include "program_identity.h"

#include "common/version.h"

#include <QGuiApplication>

namespace corvane::app {

QString desktop_file_name() {
    return QStringLiteral(CORVANE_APP_ID);
}

void set_program_identity() {
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(corvane::program_version_text));
    QGuiApplication::setDesktopFileName(desktop_file_name());
}

} // namespace corvane::app
