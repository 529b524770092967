/*
 * Runs jobs on threads that share one queue: submit() wraps a job in a packaged task, queues it
 * under the mutex and wakes a worker, and the caller gets the outcome through the future.
 */
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane {

// A fixed number of threads that run submitted jobs in order of submission. The pool's
// destruction waits for every job already submitted.
template <class Result> class WorkerPool {
  public:
    explicit WorkerPool(std::size_t threads) {
        for (std::size_t i = 0; i < threads; ++i)
            threads_.emplace_back([this] { work(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so that a worker between testing its condition and going to
            // sleep cannot miss the wake-up.
            closing_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::future<Result> submit(std::function<Result()> job) {
        std::packaged_task<Result()> task(std::move(job));
        std::future<Result> result = task.get_future();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result;
    }

  private:
    void work() {
        for (;;) {
            std::packaged_task<Result()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
                // An empty queue after the wait means closing, so workers leave only once the
                // queue is drained.
                if (jobs_.empty())
                    return;
                task = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs unlocked, so that other workers can take jobs meanwhile; an exception ends up
            // in the job's future.
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Result()>> jobs_;
    std::vector<std::thread> threads_;
    bool closing_ = false;
};

} // namespace corvane
