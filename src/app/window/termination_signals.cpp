/*
 * Turns a termination signal into a Qt signal sent from the event loop; when the pipe isn't
 * installed there is no notifier and nothing is emitted.
 */
#include "termination_signals.h"

#include <QSocketNotifier>

namespace corvane::app {

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (!pipe_.installed())
        return;
    notifier_ = new QSocketNotifier(pipe_.fd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);
}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::drain() {
    // Bytes left in the pipe would set off the notifier again.
    pipe_.drain();
    emit termination_requested();
}

} // namespace corvane::app
