#pragma once

#include "csv/csv_batch.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace corvane {

class StopRows;

// Reads the chunks of the rows on a thread of its own, a few batches ahead of the caller, who
// takes each batch in file order and gives it back once it has handed it on.
class ReadAhead {
  public:
    explicit ReadAhead(StopRows& rows);
    ~ReadAhead(); // stops the thread after the chunk it is reading
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    CsvBatch& take();
    void give_back(CsvBatch& batch);
    // The thread could not go on (out of memory): the last batch it gave ends the reading.
    bool failed() const { return failed_; }

  private:
    void run();

    StopRows& rows_;
    std::array<CsvBatch, 3> batches_;
    std::deque<CsvBatch*> free_;
    std::deque<CsvBatch*> full_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool quit_ = false;
    bool failed_ = false; // written before the last batch is passed on
    std::thread thread_;
};

} // namespace corvane
