/*
 * Handles the calling thread's pending Qt events, then returns without waiting for more.
 */
#include "seams/event_pump.h"

#include <QCoreApplication>

namespace corvane::app {

void QtEventPump::pump() {
    QCoreApplication::processEvents();
}

} // namespace corvane::app
