/*
 * Runs one background thread that fills a fixed set of batches while the caller empties them.
 * Pointers circle from free_ to run(), on to full_, out through take() and back through
 * give_back(), so a batch is never filled and read at once. The mutex guards both queues and
 * quit_.
 */
#include "csv/read_ahead.h"

#include "csv/stop_rows.h"

namespace corvane {

ReadAhead::ReadAhead(StopRows& rows) : rows_(rows) {
    for (CsvBatch& batch : batches_)
        free_.push_back(&batch);
    thread_ = std::thread([this] { run(); });
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

CsvBatch& ReadAhead::take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !full_.empty(); });
    CsvBatch* batch = full_.front();
    full_.pop_front();
    return *batch;
}

void ReadAhead::give_back(CsvBatch& batch) {
    {
        const std::lock_guard lock(mutex_);
        free_.push_back(&batch);
    }
    changed_.notify_all();
}

void ReadAhead::run() {
    for (;;) {
        CsvBatch* batch = nullptr;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return quit_ || !free_.empty(); });
            if (quit_)
                return;
            batch = free_.front();
            free_.pop_front();
        }
        try {
            rows_.next_chunk(*batch);
        } catch (...) {
            // No lock is held here: the push to full_ under the mutex, which follows, makes this
            // write visible to the caller who takes the batch.
            failed_ = true;
            batch->last = true;
        }
        const bool last = batch->last;
        {
            const std::lock_guard lock(mutex_);
            full_.push_back(batch);
        }
        changed_.notify_all();
        if (last)
            return;
    }
}

} // namespace corvane
