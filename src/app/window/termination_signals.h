#pragma once

#include "common/termination_signal_pipe.h"

#include <QObject>

class QSocketNotifier;

namespace corvane::app {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop. The handler only writes to a
// pipe; the loop reads it, so everything after runs as an ordinary window event.
class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool installed() const { return notifier_ != nullptr; }

  signals:
    void termination_requested();

  private:
    void drain();

    corvane::TerminationSignalPipe pipe_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace corvane::app
