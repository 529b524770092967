#pragma once

#include <string>
#include <vector>

namespace corvane {

struct CompilerRun {
    bool started = false;
    int exit_status = -1; // 0 for a compiler that ended well
    std::string output;   // what it printed, standard error included
};

// Runs the map compiler as a child process with separate arguments (never through a shell)
// and waits for it to end.
class CompilerRunner {
  public:
    virtual ~CompilerRunner() = default;
    virtual CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& working_folder) = 0;
};

// fork and exec, with the output read through a pipe.
class PosixCompilerRunner : public CompilerRunner {
  public:
    CompilerRun run(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& working_folder) override;
};

} // namespace corvane
