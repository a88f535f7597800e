#include "engine/main_thread_queue.hpp"

namespace engine {

MainThreadQueue::~MainThreadQueue() { shutdown(); }

void MainThreadQueue::post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::runInBackground(BackgroundWork work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads: the work runs now, and what it hands back still
    // waits for the queue phase, so the frames see the same order as with a thread.
    if (work) post(work());
    return;
#endif
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!shutDown_) {
            ++running_;
            work_.push_back(std::move(work));
            // Every piece not yet taken needs a waiting thread of its own.
            if (static_cast<int>(work_.size()) > waitingThreads_) threads_.emplace_back([this] { serveWork(); });
            else workWaits_.notify_one();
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
}

void MainThreadQueue::serveWork() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        ++waitingThreads_;
        workWaits_.wait(lock, [this] { return shutDown_ || !work_.empty(); });
        --waitingThreads_;
        if (work_.empty()) return;  // shut down, and nothing left to do
        BackgroundWork work = std::move(work_.front());
        work_.pop_front();
        lock.unlock();
        Task continuation = work ? work() : Task();
        lock.lock();
        if (continuation) tasks_.push_back(std::move(continuation));
        if (--running_ == 0) idle_.notify_all();
    }
}

bool MainThreadQueue::busy() {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_ > 0 || !tasks_.empty();
}

void MainThreadQueue::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
}

void MainThreadQueue::shutdown() {
    std::vector<std::thread> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shutDown_ = true;
        all.swap(threads_);
    }
    workWaits_.notify_all();
    for (auto& t : all)
        if (t.joinable()) t.join();
}

}  // namespace engine
