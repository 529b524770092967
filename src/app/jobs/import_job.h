#pragma once

#include "jobs/queued_import_events.h"

#include "common/folder_lock.h"
#include "import/import_run.h"

#include <QObject>

#include <functional>
#include <memory>
#include <thread>

namespace corvane::app {

// One import on a thread of its own, so that a huge tag or a slow disk never holds up the
// window: the run's events reach the window's listener through QueuedImportEvents, Cancel
// and closing the window stop it at its next keep_going(), and the finished callback runs
// on the window's thread once the run has returned, after every event of the run. The job
// holds the folder lock until it is destroyed, which the callback may do.
class ImportJob : public QObject {
    Q_OBJECT

  public:
    using Run = std::function<ImportSummary(ImportEvents&)>;
    using Finished = std::function<void(const ImportSummary&)>;

    // events: the listener on the window's thread; run: the import, on the job's thread;
    // finished: called through owner, so that it never comes once the owner is gone.
    ImportJob(ImportEvents& events, FolderLock lock, Run run, QObject& owner, Finished finished);
    // Stops a run still going and waits for its thread.
    ~ImportJob() override;
    ImportJob(const ImportJob&) = delete;
    ImportJob& operator=(const ImportJob&) = delete;

    void start();
    // Ends the run at its next chance; what it read is the caller's to drop.
    void stop() { events_.stop(); }
    bool stopped() const { return events_.stopped(); }
    // Waits for the run to return, for a program that ends without an event loop to deliver
    // the finished callback (the owner is going then, and the callback with it).
    ImportSummary wait();

  private:
    QueuedImportEvents events_;
    FolderLock lock_;
    Run run_;
    QObject& owner_;
    Finished finished_;
    ImportSummary summary_;
    std::thread thread_;
};

} // namespace corvane::app
