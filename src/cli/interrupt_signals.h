#pragma once

namespace corvane::cli {

// SIGINT, SIGTERM and SIGHUP do not end the program at once: it stops its compiler, puts a
// replaced map back and removes what it left half-written, then ends with 128 + the signal's
// number as a shell would report it. The signals are caught while an object of this class
// lives (one at a time).
class InterruptSignals {
  public:
    InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;
    ~InterruptSignals();

    // Readable once a signal has come (and stays so): for waits that must end on one.
    int fd() const;
    // The first signal that came; 0 while none has.
    int signal_number() const;
    bool interrupted() const { return signal_number() != 0; }
    int exit_status() const { return 128 + signal_number(); }
};

} // namespace corvane::cli
