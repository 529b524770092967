#include "jobs/import_job.h"

#include <QMetaObject>

namespace corvane::app {

ImportJob::ImportJob(ImportEvents& events, FolderLock lock, Run run, QObject& owner,
                     Finished finished)
    : events_(*this, events), lock_(std::move(lock)), run_(std::move(run)), owner_(owner),
      finished_(std::move(finished)) {}

ImportJob::~ImportJob() {
    stop();
    if (thread_.joinable())
        thread_.join();
}

void ImportJob::start() {
    thread_ = std::thread([this] {
        summary_ = run_(events_);
        // Posted after every event of the run, so the window sees them all first. It holds
        // nothing of the job, which the callback may destroy.
        QMetaObject::invokeMethod(
            &owner_, [finished = finished_, summary = summary_] { finished(summary); },
            Qt::QueuedConnection);
    });
}

ImportSummary ImportJob::wait() {
    if (thread_.joinable())
        thread_.join();
    return summary_;
}

} // namespace corvane::app
