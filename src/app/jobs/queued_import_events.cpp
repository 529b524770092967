#include "jobs/queued_import_events.h"

#include <QMetaObject>

#include <memory>

namespace corvane::app {

QueuedImportEvents::QueuedImportEvents(QObject& receiver, ImportEvents& target)
    : receiver_(receiver), target_(target) {}

void QueuedImportEvents::stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_.store(true);
    }
    shown_.notify_all();
}

void QueuedImportEvents::phase(ImportPhase phase, std::int32_t stopcount) {
    if (phase == ImportPhase::Cleaning) {
        call_and_wait([this, phase, stopcount] { target_.phase(phase, stopcount); });
        return;
    }
    QMetaObject::invokeMethod(
        &receiver_, [this, phase, stopcount] { target_.phase(phase, stopcount); },
        Qt::QueuedConnection);
}

void QueuedImportEvents::progress(double percent) {
    percent_.store(percent);
    if (percent_posted_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        &receiver_,
        [this] {
            percent_posted_.store(false);
            target_.progress(percent_.load());
        },
        Qt::QueuedConnection);
}

void QueuedImportEvents::left_out(const std::string& line) {
    QMetaObject::invokeMethod(
        &receiver_, [this, line] { target_.left_out(line); }, Qt::QueuedConnection);
}

void QueuedImportEvents::problem(const std::string& message) {
    call_and_wait([this, message] { target_.problem(message); });
}

void QueuedImportEvents::call_and_wait(std::function<void()> call) {
    if (stopped_.load())
        return;
    // Shared with the posted call, which may run after a stopped run has stopped waiting.
    auto done = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        &receiver_,
        [this, call = std::move(call), done] {
            if (!stopped_.load())
                call();
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                *done = true;
            }
            shown_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(mutex_);
    shown_.wait(lock, [&] { return *done || stopped_.load(); });
}

} // namespace corvane::app
