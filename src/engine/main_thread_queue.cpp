/*
 * Moves work off the calling thread and brings its result back as a task, which runPending later
 * runs on its caller's thread. One mutex guards the queue, the running count, the thread list and
 * the shutdown flag. Work and tasks run with it released, so they can call post without
 * deadlocking.
 */
#include "engine/main_thread_queue.hpp"

namespace engine {

MainThreadQueue::~MainThreadQueue() { shutdown(); }

void MainThreadQueue::post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::runInBackground(BackgroundWork work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!shutDown_) {
            ++running_;
            threads_.emplace_back([this, work = std::move(work)] {
                Task continuation = work ? work() : Task();
                std::lock_guard<std::mutex> inner(mutex_);
                if (continuation) tasks_.push_back(std::move(continuation));
                // Queueing the continuation and lowering the count share one lock, so busy() can't
                // return false between the two.
                --running_;
                idle_.notify_all();
            });
            return;
        }
    }
    // After shutdown there is no loop left to wait for: run it here.
    if (work) {
        Task continuation = work();
        post(std::move(continuation));
    }
}

void MainThreadQueue::runPending() {
    std::deque<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    reapFinished();
}

bool MainThreadQueue::busy() {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_ > 0 || !tasks_.empty();
}

void MainThreadQueue::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
}

void MainThreadQueue::reapFinished() {
    std::vector<std::thread> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Joining only at a zero count keeps a frame from blocking on unfinished work.
        if (running_ != 0) return;
        done.swap(threads_);
    }
    for (auto& t : done) t.join();
}

void MainThreadQueue::shutdown() {
    std::vector<std::thread> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shutDown_ = true;
        // The joins come after unlocking, because finishing threads need the mutex to queue their
        // continuations.
        all.swap(threads_);
    }
    for (auto& t : all)
        if (t.joinable()) t.join();
}

}  // namespace engine
