/*
 * Parses the address as a URL and passes it to the desktop's handler.
 */
#include "seams/shell_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace corvane::app {

bool QtShellOpener::open_url(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace corvane::app
