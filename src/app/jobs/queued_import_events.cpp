/*
 * Turns each event of the run into a call on the window's thread; texts are captured by value,
 * because a posted call runs after the event has returned.
 */
#include "jobs/queued_import_events.h"

namespace corvane::app {

QueuedImportEvents::QueuedImportEvents(QObject& receiver, ImportEvents& target)
    : target_(target), calls_(receiver) {}

void QueuedImportEvents::phase(ImportPhase phase, std::int32_t stopcount) {
    if (phase == ImportPhase::Cleaning)
        calls_.call_and_wait([this, phase, stopcount] { target_.phase(phase, stopcount); });
    else
        calls_.post([this, phase, stopcount] { target_.phase(phase, stopcount); });
}

void QueuedImportEvents::progress(double percent) {
    percent_.store(percent);
    if (percent_posted_.exchange(true))
        return;
    calls_.post([this] {
        // The flag is cleared before the figure is read, so a figure stored later makes a new
        // post. If 10, 11 and 12 arrive before this runs, the listener gets 12 once.
        percent_posted_.store(false);
        target_.progress(percent_.load());
    });
}

void QueuedImportEvents::left_out(const std::string& line) {
    calls_.post([this, line] { target_.left_out(line); });
}

void QueuedImportEvents::notice(const std::string& message) {
    calls_.post([this, message] { target_.notice(message); });
}

void QueuedImportEvents::problem(const std::string& message) {
    calls_.call_and_wait([this, message] { target_.problem(message); });
}

} // namespace corvane::app
