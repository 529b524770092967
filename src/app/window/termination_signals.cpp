#include "termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace corvane::app {

namespace {

int signal_pipe[2] = {-1, -1};

// A hang-up (the terminal or the session has gone) ends the program as a termination does.
constexpr int handled_signals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void on_termination_signal(int) {
    const int saved_errno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

bool open_signal_pipe() {
    if (signal_pipe[0] >= 0)
        return true;
    if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signal_pipe[0] = signal_pipe[1] = -1;
        return false;
    }
    return true;
}

void handle_signal(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (!open_signal_pipe())
        return;
    notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    for (int number : handled_signals)
        handle_signal(number, on_termination_signal);
}

TerminationSignals::~TerminationSignals() {
    if (notifier_)
        for (int number : handled_signals)
            handle_signal(number, SIG_DFL);
}

void TerminationSignals::drain() {
    char bytes[64];
    while (::read(signal_pipe[0], bytes, sizeof bytes) > 0) {
    }
    emit termination_requested();
}

} // namespace corvane::app
