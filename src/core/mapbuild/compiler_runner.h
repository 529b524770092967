#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace corvane {

enum class CompilerEnd {
    Exited,      // ended by itself (exit_status says how)
    TimedOut,    // ran longer than allowed and was stopped
    Interrupted, // stopped on request (a signal to the program, a Cancel)
};

struct CompilerRun {
    bool started = false;
    int exit_status = -1; // 0 for a compiler that ended well
    std::string output;   // what it printed, standard error included
    CompilerEnd end = CompilerEnd::Exited;
};

// The exit status of a compiler that has ended, for every runner alike: its exit code, or
// 128 + the number of the signal that ended it, as a shell gives it.
int compiler_exit_status(bool exited, int code_or_signal);

// What every runner adds to a run once it has ended as run.end says: a compiler that was
// stopped (it ran longer than timeout, or on request) says so at the end of its output, and
// one that still ended well counts as ended by SIGTERM, so that the build fails.
void note_compiler_end(CompilerRun& run, std::chrono::seconds timeout);

// Runs the map compiler as a child process with separate arguments (never through a shell)
// and waits for it to end.
class CompilerRunner {
  public:
    virtual ~CompilerRunner() = default;
    virtual CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& working_folder) = 0;
};

// vfork and exec, with the output read through a pipe. The child leads a process group of its
// own, so that stopping it also stops whatever it started, and it gets SIGKILL when the
// thread that started it ends (the program's main thread: when the program ends, however it
// ends). It is stopped (SIGTERM to the group, SIGKILL a moment later) when interrupt_fd
// becomes readable or when it runs longer than the timeout (zero: no limit).
class PosixCompilerRunner : public CompilerRunner {
  public:
    PosixCompilerRunner() = default;
    PosixCompilerRunner(int interrupt_fd, std::chrono::seconds timeout)
        : interrupt_fd_(interrupt_fd), timeout_(timeout) {}

    CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& working_folder) override;

  private:
    int interrupt_fd_ = -1;
    std::chrono::seconds timeout_{0};
};

} // namespace corvane
