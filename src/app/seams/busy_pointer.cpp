/*
 * Shows the wait pointer through Qt's application-wide stack of override cursors, which busyon()
 * does not let grow on repeated calls.
 */
#include "seams/busy_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace corvane::app {

void busyon() {
    if (!is_busy())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void busyoff() {
    // Qt takes off one override per call, so the loop empties the stack, overrides set by other
    // code included.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool is_busy() {
    return QGuiApplication::overrideCursor() != nullptr;
}

} // namespace corvane::app
