#pragma once

#include <QElapsedTimer>

namespace corvane::app {

// Seconds on a monotonic clock, so a run across midnight measures right.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double seconds() = 0;
};

class SteadyClock : public Clock {
  public:
    SteadyClock() { timer_.start(); }
    double seconds() override { return static_cast<double>(timer_.nsecsElapsed()) / 1e9; }

  private:
    QElapsedTimer timer_;
};

} // namespace corvane::app
