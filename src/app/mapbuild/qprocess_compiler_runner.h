#pragma once

#include "mapbuild/compiler_runner.h"

#include <QtGlobal>

class QProcess;

namespace corvane::app {

// Runs the map compiler as a child process (never through a shell), with standard output
// and standard error merged, and waits for it in a local event loop so that the window
// stays usable meanwhile. A program that cannot be started gives started = false; a child
// that crashed or was killed gives a non-zero exit status.
//
// The runner must outlive a run() in progress. If the waiting loop is ended from outside
// (the application quits), the child is killed before run() returns.
class QProcessCompilerRunner : public corvane::CompilerRunner {
  public:
    QProcessCompilerRunner() = default;
    QProcessCompilerRunner(const QProcessCompilerRunner&) = delete;
    QProcessCompilerRunner& operator=(const QProcessCompilerRunner&) = delete;
    ~QProcessCompilerRunner() override;

    corvane::CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& working_folder) override;

    // True once the child has started, until it has ended.
    bool running() const;
    // The process ID of the running child; 0 when none runs.
    qint64 child_pid() const;
    // Ends a running child at once (for instance when the main window closes during a
    // build); run() then returns with a non-zero exit status. Does nothing otherwise.
    void kill();

  private:
    QProcess* process_ = nullptr;
    bool kill_requested_ = false;
};

} // namespace corvane::app
