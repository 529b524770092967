#pragma once

namespace corvane {

// SIGINT, SIGTERM, SIGHUP and SIGPIPE do not end the program at once while an object of this class
// lives (one at a time): each writes a byte to a pipe, so a wait can end on it and the
// program can stop its compiler, put a replaced map back and save what it must before it
// ends. The handler does nothing else, which is all a signal handler may safely do.
class TerminationSignalPipe {
  public:
    TerminationSignalPipe();
    TerminationSignalPipe(const TerminationSignalPipe&) = delete;
    TerminationSignalPipe& operator=(const TerminationSignalPipe&) = delete;
    ~TerminationSignalPipe();

    bool installed() const { return fd() >= 0; }
    // Readable once a signal has come, until drain().
    int fd() const;
    void drain() const;
    // The first signal that came; 0 while none has.
    int signal_number() const;
    bool interrupted() const { return signal_number() != 0; }
    // What a shell reports for a program ended by that signal: 128 + its number.
    int exit_status() const { return 128 + signal_number(); }
};

} // namespace corvane
