/*
 * Starts the command-line program with the given arguments, waits until it ends or the time runs
 * out, and gathers its exit status and both outputs. The child writes to two files in a private
 * folder; they are read after it has ended, then removed. lines_of() splits such output for
 * comparison.
 */
#include "cli_run.h"

#include "scratch_folder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace corvane::hardening {

using test_support::list_tree;
using test_support::ScratchFolder;

CliRun run_cli(const std::vector<std::string>& arguments, const std::string& working_folder,
               std::chrono::seconds timeout) {
    // Output goes to files in a folder of its own under the temporary folder (TMPDIR, as
    // everything a test makes), so a chatty run cannot fill a pipe.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "corvane-cli-output-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern is the folder's name from here on.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create an output folder");
    const std::string out_path = pattern + "/out";
    const std::string err_path = pattern + "/err";

    std::vector<char*> argv;
    static char program[] = CORVANE_CLI;
    argv.push_back(program);
    // argv points into arguments, which stays alive for the whole call; the closing null marks the
    // end for posix_spawn.
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " CORVANE_CLI);

    CliRun run;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        // Asked before the deadline is looked at, so a child that has just ended does not count as
        // timed out.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            throw std::runtime_error("waitpid failed");
        if (std::chrono::steady_clock::now() >= deadline) {
            // SIGKILL cannot be caught, so the blocking wait after it ends and leaves no zombie. A
            // child killed this way gets 128 + 9 = 137 as its exit_status below.
            run.timed_out = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status))
        run.exit_status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.exit_status = 128 + WTERMSIG(status);
    run.out = ScratchFolder::read_file(out_path);
    run.err = ScratchFolder::read_file(err_path);
    ::unlink(out_path.c_str());
    ::unlink(err_path.c_str());
    ::rmdir(pattern.c_str());
    return run;
}

// Splits at each line feed and keeps blank lines, but a final line feed adds none: "a\n\nb\n"
// gives "a", "" and "b", and an empty text gives no line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace corvane::hardening
