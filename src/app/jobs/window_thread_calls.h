#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace corvane::app {

// Calls from a job's thread into the window's thread, through the receiver's event queue,
// in the order in which they were made. A call that waits holds the job until the window has
// run it, or until stop(): a window that is going never answers.
class WindowThreadCalls {
  public:
    explicit WindowThreadCalls(QObject& receiver) : receiver_(receiver) {}

    // From any thread: no waiting call runs from here on, and one that waits returns.
    void stop();
    bool stopped() const { return stopped_.load(); }

    // Runs call on the window's thread later; the job goes on.
    void post(std::function<void()> call);
    // Runs call on the window's thread and waits for it to return; nothing once stopped.
    void call_and_wait(std::function<void()> call);

  private:
    QObject& receiver_;
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::condition_variable done_;
};

} // namespace corvane::app
