#pragma once

#include "mapbuild/compiler_runner.h"

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <mutex>

class QProcess;

namespace corvane::app {

// Runs the map compiler as a child process (never through a shell), with standard output
// and standard error merged, and waits for it in a local event loop so that the window
// stays usable meanwhile. A program that cannot be started gives started = false; the exit
// status, the timeout and what a stopped run says are those of every runner (see
// compiler_exit_status and note_compiler_end): 128 + the signal of a child that crashed.
//
// The child leads a process group of its own, so that stopping it also stops whatever it
// started (java's own children, a shell's commands): SIGTERM to the group, SIGKILL to the
// group once the grace time has passed. The child gets SIGKILL when the thread that started
// it ends, however the program ends. The runner must outlive a run() in progress. If the
// waiting loop is ended from outside (the application quits), the child is stopped before
// run() returns. run() may be on a thread of its own: running(), child_pid() and stop() may
// be called from any thread.
class QProcessCompilerRunner : public corvane::CompilerRunner {
  public:
    static constexpr std::chrono::milliseconds default_grace{3000};

    explicit QProcessCompilerRunner(std::chrono::milliseconds grace = default_grace)
        : grace_(grace) {}
    QProcessCompilerRunner(const QProcessCompilerRunner&) = delete;
    QProcessCompilerRunner& operator=(const QProcessCompilerRunner&) = delete;
    ~QProcessCompilerRunner() override;

    corvane::CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& working_folder) override;

    // A child that runs longer than this is stopped as stop() does, and its run ends with
    // end = TimedOut; zero (the start): no limit.
    void set_timeout(std::chrono::seconds timeout) { timeout_ = timeout; }

    // True once the child has started, until it has ended.
    bool running() const;
    // The process ID of the running child (and of its process group); 0 when none runs.
    qint64 child_pid() const;
    // Stops a running child and its group (a Cancel, the main window closing); run() then
    // returns with end = Interrupted and a non-zero exit status. A child that is still being
    // started is stopped as soon as it has started; until rearm(), every later run() too.
    void stop();
    // The next run() starts afresh after a stop().
    void rearm() { stop_requested_ = false; }

  private:
    void signal_group(int number) const;
    // Waits out the grace time for a stopped child, then kills what is left of its group.
    void finish_stopping(QProcess& process);

    // Sends SIGKILL to the group once the grace time is over, on the thread of run().
    void kill_after_grace();

    std::chrono::milliseconds grace_;
    std::chrono::seconds timeout_{0};
    bool timed_out_ = false;
    std::mutex mutex_; // guards process_ for a stop() from another thread
    QProcess* process_ = nullptr;
    std::atomic<qint64> group_{0};
    std::atomic<bool> stop_requested_{false};
};

} // namespace corvane::app
