/*
 * Queues closures on the receiver's event loop; a waiting caller, which must be on another thread,
 * sleeps until its call has run or stop() releases it.
 */
#include "jobs/window_thread_calls.h"

#include <QMetaObject>

#include <memory>

namespace corvane::app {

void WindowThreadCalls::stop() {
    {
        // Set under the mutex, so it cannot fall between a waiter's test and its sleep, where the
        // notification would be missed.
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_.store(true);
    }
    done_.notify_all();
}

void WindowThreadCalls::post(std::function<void()> call) {
    QMetaObject::invokeMethod(&receiver_, std::move(call), Qt::QueuedConnection);
}

void WindowThreadCalls::call_and_wait(std::function<void()> call) {
    if (stopped_.load())
        return;
    // Shared with the posted call, which may run after a stopped job has stopped waiting.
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
            done_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return *done || stopped_.load(); });
}

} // namespace corvane::app
