#include "mapbuild/compiler_runner.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {

namespace {

using Clock = std::chrono::steady_clock;

// How long a stopped compiler may take to end on SIGTERM before it gets SIGKILL.
constexpr auto grace = std::chrono::seconds(3);

struct Pipe {
    int fds[2] = {-1, -1};
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
};

int milliseconds_until(Clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

class Child {
  public:
    Child(pid_t pid, int output_fd) : pid_(pid), output_fd_(output_fd) {}

    // Reads the output and waits for the end, or for a reason to stop the child.
    CompilerEnd wait(int interrupt_fd, std::chrono::seconds timeout, std::string& output) {
        const bool limited = timeout.count() > 0;
        const auto deadline = Clock::now() + timeout;
        while (!reaped()) {
            pollfd fds[2] = {{output_fd_, POLLIN, 0}, {interrupt_fd, POLLIN, 0}};
            int wait_ms = -1;
            if (output_fd_ < 0)
                wait_ms = 50; // the output has ended: look for the end of the process
            if (limited)
                wait_ms = wait_ms < 0 ? milliseconds_until(deadline)
                                      : std::min(wait_ms, milliseconds_until(deadline));
            const int ready = ::poll(fds, 2, wait_ms);
            if (ready < 0 && errno != EINTR)
                break;
            if (ready > 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
                stop(output);
                return CompilerEnd::Interrupted;
            }
            if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
                read_some(output);
            if (limited && Clock::now() >= deadline) {
                stop(output);
                return CompilerEnd::TimedOut;
            }
        }
        drain(output);
        return CompilerEnd::Exited;
    }

    int status() const { return status_; }

  private:
    bool reaped() {
        if (done_)
            return true;
        if (output_fd_ >= 0)
            return false;
        const pid_t got = ::waitpid(pid_, &status_, WNOHANG);
        done_ = got == pid_ || (got < 0 && errno == ECHILD);
        return done_;
    }

    void read_some(std::string& output) {
        char buffer[4096];
        const ssize_t got = ::read(output_fd_, buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            output_fd_ = -1;
    }

    void drain(std::string& output) {
        while (output_fd_ >= 0)
            read_some(output);
    }

    // SIGTERM to the whole group, SIGKILL when it has not ended after the grace time.
    void stop(std::string& output) {
        ::kill(-pid_, SIGTERM);
        const auto deadline = Clock::now() + grace;
        while (Clock::now() < deadline) {
            const pid_t got = ::waitpid(pid_, &status_, WNOHANG);
            if (got == pid_) {
                done_ = true;
                break;
            }
            pollfd fd{output_fd_, POLLIN, 0};
            if (::poll(&fd, output_fd_ >= 0 ? 1 : 0, 20) > 0)
                read_some(output);
        }
        // Whatever the compiler started goes with it.
        ::kill(-pid_, SIGKILL);
        if (!done_)
            while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
        done_ = true;
        output_fd_ = -1; // a grandchild that kept the pipe open is gone too
    }

    pid_t pid_;
    int output_fd_;
    int status_ = 0;
    bool done_ = false;
};

// Tells the parent why the child could not become the compiler, and ends the child.
[[noreturn]] void give_up(int report_fd) {
    const int error = errno;
    (void)!::write(report_fd, &error, sizeof error);
    ::_exit(127);
}

// The child's side of the start, between vfork and exec: it shares the parent's memory, so
// it only makes system calls, and it never returns. What fails before the exec is told
// through report_fd as its errno.
[[noreturn]] void become_compiler(char* const* argv, const char* folder, int output_fd,
                                  int report_fd, pid_t parent) {
    ::setpgid(0, 0);
    // The compiler ends with the program, however the program ends: one left running after
    // a SIGKILL would write a map into a folder that nobody holds any more. The parent may
    // have ended before this line; then it ends at once. The signal comes when the *thread*
    // that started the child ends, so run() starts and waits on one thread, as it does.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        give_up(report_fd);
    if (::getppid() != parent)
        ::_exit(127);
    // The program's own handlers for interrupts are not the compiler's; the signals blocked
    // for the start come through only once they are gone.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        ::sigaction(number, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::dup2(output_fd, STDOUT_FILENO) < 0 ||
        ::dup2(output_fd, STDERR_FILENO) < 0 || ::chdir(folder) != 0)
        give_up(report_fd);
    ::execvp(argv[0], argv);
    give_up(report_fd);
}

// Starts the child; 0 or the errno of what failed, in the child or here.
int start_compiler(char* const* argv, const std::string& folder, int output_fd, pid_t& child) {
    Pipe report;
    if (::pipe2(report.fds, O_CLOEXEC) != 0)
        return errno;
    const pid_t parent = ::getpid();
    const char* const where = folder.c_str();
    const int report_fd = report.fds[1];
    // vfork, as posix_spawn does: a program that holds a national file in memory is not
    // copied for a child that only starts another program. Until the child has let go of
    // the parent's memory, no handler of the parent's may run in it.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    child = ::vfork();
    if (child == 0)
        become_compiler(argv, where, output_fd, report_fd, parent);
    const int vfork_error = errno;
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (child < 0)
        return vfork_error;
    ::close(report.fds[1]);
    report.fds[1] = -1;
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(report.fds[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // A successful exec closes the report pipe unwritten.
    if (got != static_cast<ssize_t>(sizeof error))
        return 0;
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return error;
}

} // namespace

CompilerRun PosixCompilerRunner::run(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& working_folder) {
    CompilerRun result;
    Pipe out;
    if (::pipe2(out.fds, O_CLOEXEC) != 0) {
        result.output = std::string("Cannot start ") + program + ": " + std::strerror(errno);
        return result;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = -1;
    const int spawned = start_compiler(argv.data(), working_folder, out.fds[1], child);
    ::close(out.fds[1]);
    out.fds[1] = -1;
    if (spawned != 0) {
        result.output = "Cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }
    result.started = true;
    Child running(child, out.fds[0]);
    result.end = running.wait(interrupt_fd_, timeout_, result.output);
    const int status = running.status();
    if (WIFEXITED(status))
        result.exit_status = compiler_exit_status(true, WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        result.exit_status = compiler_exit_status(false, WTERMSIG(status));
    note_compiler_end(result, timeout_);
    return result;
}

int compiler_exit_status(bool exited, int code_or_signal) {
    return exited ? code_or_signal : 128 + code_or_signal;
}

void note_compiler_end(CompilerRun& run, std::chrono::seconds timeout) {
    switch (run.end) {
    case CompilerEnd::Exited:
        return;
    case CompilerEnd::TimedOut:
        run.output += "\nThe map compiler ran longer than " + std::to_string(timeout.count()) +
                      " s and was stopped.\n";
        break;
    case CompilerEnd::Interrupted:
        run.output += "\nThe map compiler was stopped.\n";
        break;
    }
    if (run.exit_status == 0)
        run.exit_status = 128 + SIGTERM;
}

} // namespace corvane
