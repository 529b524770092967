#pragma once

#include "jobs/window_thread_calls.h"

#include "import/import_events.h"

#include <QObject>

#include <atomic>

namespace corvane::app {

// The import events of a run on a worker thread, handed to a listener that lives on the
// window's thread. Phases, progress and notices are posted and the run goes on, with two that wait
// until the listener has taken them: a problem (its message box is modal, and what the table
// holds must not move under a dialog that talks about it), and Cleaning, after which the run
// refills the table (the listener's view of the old rows must be gone first). Everything
// reaches the listener in the order in which the run met it.
// keep_going() reads one flag that Cancel and closing the window set from the window's side.
class QueuedImportEvents : public ImportEvents {
  public:
    // receiver: where target's calls run; both belong to the window's thread.
    QueuedImportEvents(QObject& receiver, ImportEvents& target);

    // From any thread: the run stops at its next keep_going(), and a problem that waits for
    // the listener stops waiting (the window may be gone before it could answer).
    void stop() { calls_.stop(); }
    bool stopped() const { return calls_.stopped(); }

    void phase(ImportPhase phase, std::int32_t stopcount) override;
    void progress(double percent) override;
    void problem(const std::string& message) override;
    void notice(const std::string& message) override;
    void left_out(const std::string& line) override;
    bool keep_going() override { return !calls_.stopped(); }

  private:
    ImportEvents& target_;
    WindowThreadCalls calls_;
    // A bar figure waits here; only one post is under way, so a run that reports every stop
    // does not fill the window's queue faster than it paints.
    std::atomic<double> percent_{0};
    std::atomic<bool> percent_posted_{false};
};

} // namespace corvane::app
