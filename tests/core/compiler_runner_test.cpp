/*
 * Runs real shell scripts through PosixCompilerRunner to check how a run ends: by a time limit, by
 * an interrupt, by force or by itself. The scripts that hang also start a helper and write its
 * process ID to a file in the scratch folder. The tests read that ID to see that the helper has
 * gone too.
 */
#include "mapbuild/compiler_runner.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace corvane;
using corvane::test_support::ScratchFolder;

namespace {

// Still running: a killed process whose parent has gone can stay a zombie for a while.
bool process_runs(pid_t pid) {
    // When the process is gone the file cannot be opened, the loop reads nothing and the answer is
    // false.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("State:", 0) == 0)
            return line.find('Z') == std::string::npos;
    return false;
}

// Polls every 10 ms, since a signalled process needs a moment to disappear. False means it was
// still running at the deadline.
bool ends_within(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (process_runs(pid)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A compiler that starts a helper of its own, names it, and never ends.
// The name appears whole or not at all: the run may be stopped at any point of the script.
const char* hanging_compiler =
    "sleep 300 & echo $! >grandchild.part && mv grandchild.part grandchild; echo started; wait";

// stol throws when the file is missing or empty, so call this only once the script has written it.
pid_t grandchild_of(const ScratchFolder& folder) {
    return static_cast<pid_t>(std::stol(folder.read("grandchild")));
}

// Owns both descriptors and closes them at the end. A copy would close them a second time.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
};

} // namespace

TEST(PosixCompilerRunnerLimits, ATimeoutStopsTheCompilerAndWhatItStarted) {
    ScratchFolder folder;
    PosixCompilerRunner runner(-1, std::chrono::seconds(1));
    const auto start = std::chrono::steady_clock::now();
    const CompilerRun run = runner.run("sh", {"-c", hanging_compiler}, folder.path());
    // The helper sleeps for 300 s, so ending within 20 s shows that the runner did not wait for
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.end, CompilerEnd::TimedOut);
    EXPECT_NE(run.exit_status, 0);
    EXPECT_NE(run.output.find("started"), std::string::npos);
    EXPECT_NE(run.output.find("ran longer than 1 s"), std::string::npos);
    EXPECT_TRUE(ends_within(grandchild_of(folder), std::chrono::seconds(10)));
}

TEST(PosixCompilerRunnerLimits, AReadableInterruptStopsTheRun) {
    ScratchFolder folder;
    Pipe interrupt;
    // The byte is in the pipe before the run begins, so the stop may come before the script has
    // written its helper's ID. That is why the file is checked for first.
    ASSERT_EQ(::write(interrupt.fds[1], "x", 1), 1);
    PosixCompilerRunner runner(interrupt.fds[0], std::chrono::seconds(0));
    const CompilerRun run = runner.run("sh", {"-c", hanging_compiler}, folder.path());
    EXPECT_EQ(run.end, CompilerEnd::Interrupted);
    EXPECT_NE(run.exit_status, 0);
    EXPECT_NE(run.output.find("The map compiler was stopped."), std::string::npos);
    if (folder.exists("grandchild")) {
        EXPECT_TRUE(ends_within(grandchild_of(folder), std::chrono::seconds(10)));
    }
}

TEST(PosixCompilerRunnerLimits, ACompilerThatIgnoresTermIsKilled) {
    ScratchFolder folder;
    PosixCompilerRunner runner(-1, std::chrono::seconds(1));
    const CompilerRun run =
        runner.run("sh", {"-c", "trap '' TERM; while :; do sleep 1; done"}, folder.path());
    EXPECT_EQ(run.end, CompilerEnd::TimedOut);
    // Death by a signal is reported as 128 plus its number, here 128 + 9 = 137.
    EXPECT_EQ(run.exit_status, 128 + SIGKILL);
}

TEST(PosixCompilerRunnerLimits, ACompilerThatClosesItsOutputEarlyIsWaitedFor) {
    ScratchFolder folder;
    PosixCompilerRunner runner(-1, std::chrono::seconds(30));
    const CompilerRun run =
        runner.run("sh", {"-c", "echo early; exec >&- 2>&-; sleep 0.3; exit 4"}, folder.path());
    EXPECT_EQ(run.end, CompilerEnd::Exited);
    EXPECT_EQ(run.exit_status, 4);
    EXPECT_EQ(run.output, "early\n");
}
