#include "common/termination_signal_pipe.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace corvane {

namespace {

int signal_pipe[2] = {-1, -1};
volatile std::sig_atomic_t first_signal = 0;
// SIGPIPE too: a reader of the output that goes away (| head -1) ends the program as SIGTERM
// does, with nothing left half-written; the write that met it fails with EPIPE meanwhile.
constexpr int caught[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void on_interrupt(int number) {
    const int saved_errno = errno;
    if (first_signal == 0)
        first_signal = number;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

void set_handler(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

TerminationSignalPipe::TerminationSignalPipe() {
    first_signal = 0;
    if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signal_pipe[0] = signal_pipe[1] = -1;
        return;
    }
    for (int number : caught)
        set_handler(number, on_interrupt);
}

TerminationSignalPipe::~TerminationSignalPipe() {
    if (signal_pipe[0] < 0)
        return;
    for (int number : caught)
        set_handler(number, SIG_DFL);
    ::close(signal_pipe[0]);
    ::close(signal_pipe[1]);
    signal_pipe[0] = signal_pipe[1] = -1;
}

int TerminationSignalPipe::fd() const {
    return signal_pipe[0];
}

void TerminationSignalPipe::drain() const {
    char bytes[64];
    while (signal_pipe[0] >= 0 && ::read(signal_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

int TerminationSignalPipe::signal_number() const {
    return first_signal;
}

} // namespace corvane
