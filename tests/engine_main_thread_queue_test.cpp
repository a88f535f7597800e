/*
 * Exercises a queue that runs work on background threads, while the tasks that work returns wait
 * for runPending on the calling thread. The first two tests pass their results through such tasks,
 * so the plain variables they fill are written from one thread and need no lock. Where a test must
 * have the result for certain, it calls waitIdle before runPending. After shutdown, new work runs
 * straight on the caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/main_thread_queue.hpp"

namespace {

using engine::MainThreadQueue;

TEST(MainThreadQueue, SlowWorkNeverHoldsUpOtherWork) {
    MainThreadQueue queue;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int> done;
    queue.runInBackground([released, &done]() -> MainThreadQueue::Task {
        released.wait();  // a fetch that takes its time
        return [&done] { done.push_back(1); };
    });
    queue.runInBackground([&done]() -> MainThreadQueue::Task { return [&done] { done.push_back(2); }; });
    // The quick piece comes back while the slow one is still under way.
    for (int tries = 0; tries < 2000 && done.empty(); ++tries) {
        queue.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(done, std::vector<int>{2});
    EXPECT_TRUE(queue.busy());
    // Has to come before waitIdle, which would otherwise wait on work that cannot end.
    release.set_value();
    queue.waitIdle();
    queue.runPending();
    EXPECT_EQ(done, (std::vector<int>{2, 1}));
    EXPECT_FALSE(queue.busy());
}

TEST(MainThreadQueue, FinishedThreadsTakeTheNextWork) {
    MainThreadQueue queue;
    // A new thread's count starts at zero: a thread kept for the next piece counts on.
    static thread_local int piecesOnThisThread = 0;
    int most = 0;
    std::thread::id ranOn;
    for (int i = 0; i < 50; ++i) {
        queue.runInBackground([&most, &ranOn]() -> MainThreadQueue::Task {
            // Counted on the worker and carried by value: the returned task runs on the test's
            // thread, which has its own copy of the counter.
            const int count = ++piecesOnThisThread;
            const auto id = std::this_thread::get_id();
            return [&most, &ranOn, count, id] {
                most = std::max(most, count);
                ranOn = id;
            };
        });
        queue.waitIdle();
        queue.runPending();
    }
    // Reaches 50 when one thread ran the lot; a second thread would have split the count.
    EXPECT_EQ(most, 50);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(MainThreadQueue, ShutdownLetsHandedOverWorkFinishAndRunsLaterWorkInline) {
    MainThreadQueue queue;
    std::atomic<int> finished{0};
    for (int i = 0; i < 8; ++i)
        queue.runInBackground([&finished]() -> MainThreadQueue::Task {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++finished;
            return {};
        });
    queue.shutdown();
    EXPECT_EQ(finished.load(), 8);
    std::thread::id ranOn;
    queue.runInBackground([&ranOn]() -> MainThreadQueue::Task {
        ranOn = std::this_thread::get_id();
        return {};
    });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
