#pragma once
// Background work and its way back to the main thread. Work started with
// runInBackground runs on a background thread and returns a continuation; the continuation
// (and anything posted) runs on the main thread in the frame loop's queue phase, in
// the order it was posted. Nothing the game owns is touched off the main thread
// except through this.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;
    using BackgroundWork = std::function<Task()>;

    MainThreadQueue() = default;
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Thread-safe: queues a task for the main thread.
    void post(Task task);
    // Runs `work` on a background thread; what it returns (if anything) is posted. Each
    // piece of work has a thread to itself while it runs (a slow fetch never holds up a
    // build step), and finished threads wait for the next piece rather than end, so handing
    // work over costs the caller no thread start.
    void runInBackground(BackgroundWork work);
    // Main thread: runs every task posted so far (tasks posted meanwhile wait a frame).
    void runPending();
    // True while background work is running or tasks wait to run.
    bool busy();
    // Blocks until no background work is running (posted tasks stay queued). The
    // scripted driver uses this so its runs do not depend on the machine's speed.
    void waitIdle();
    // Lets the work handed over so far finish and joins every background thread; later
    // work runs inline on the caller's thread.
    void shutdown();

private:
    void serveWork();

    std::mutex mutex_;
    std::condition_variable idle_;       // running_ fell to 0
    std::condition_variable workWaits_;  // work_ got a piece, or the queue shut down
    std::deque<Task> tasks_;
    std::deque<BackgroundWork> work_;  // handed over, not yet taken by a thread
    int running_ = 0;                  // pieces of work handed over and not yet done
    int waitingThreads_ = 0;
    bool shutDown_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
