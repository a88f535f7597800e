/*
 * Checks how scenes registered as numbered build steps are loaded, either across frames or at
 * once, with the steps run inline or off the main thread. The fixture's build steps and probe
 * hooks write to one shared journal, so a single list shows both what ran and in which order.
 * Tests call its frame helper to advance a load, then compare the step count, progress and
 * journal. The last test drives its own world without waiting between frames, to cover overlap and
 * shutdown.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/main_thread_queue.hpp"
#include "engine/scene_manager.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// Build steps may append from another thread while the test's thread reads, hence the lock around
// each add.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> lines;
    void add(const std::string& s) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(s);
    }
};

struct Probe : Component {
    ENGINE_COMPONENT(Probe, Component)
    Journal* journal;
    std::string id;
    // May be null, in which case the hook's thread is not recorded. Probes sharing one target
    // overwrite it, so it keeps the last hook's thread.
    std::thread::id* createdOn;
    Probe(Journal* j, std::string name, std::thread::id* t) : journal(j), id(std::move(name)), createdOn(t) {}
    void onCreated() override {
        journal->add(id + ":created");
        if (createdOn) *createdOn = std::this_thread::get_id();
    }
    void onSetUp() override { journal->add(id + ":setup"); }
};

struct SceneManagerFixture : ::testing::Test {
    World world;
    // Bound from world, so world has to stay declared above it.
    SceneManager& scenes = world.sceneManager();
    Journal journal;
    std::thread::id hookThread;
    // Indexed by step without a bounds check, so a scene defined here can have at most 8 steps.
    std::vector<std::thread::id> buildThreads = std::vector<std::thread::id>(8);

    // Each step adds one node with a probe; the nodes of later steps sit under the first.
    void define(const std::string& name, int steps, bool offThread) {
        scenes.registerScene({name, steps,
                              [this, name](Scene& scene, int step) {
                                  buildThreads[step] = std::this_thread::get_id();
                                  // Steps after the first look up the root that step 0 made, so
                                  // they rely on running in order.
                                  Node* parent = step == 0 ? nullptr : scene.root(0);
                                  Node& n = scene.createNode(name + std::to_string(step), parent);
                                  n.addComponent<Probe>(&journal, name + std::to_string(step), &hookThread);
                                  // Written after the probe is attached: a hook fired during the
                                  // attach would put ":created" ahead of ":built".
                                  journal.add(name + std::to_string(step) + ":built");
                              },
                              offThread});
    }
    void frame() {
        // Letting off-thread work finish first makes the step counts per frame exact instead of
        // dependent on timing.
        world.mainThread().waitIdle();
        world.runFrame(1.0f / 60);
    }
    size_t createdCount() {
        std::lock_guard<std::mutex> lock(journal.mutex);
        size_t n = 0;
        // Each match adds true as 1.
        for (auto& l : journal.lines) n += l.ends_with(":created");
        return n;
    }
};

}  // namespace

TEST_F(SceneManagerFixture, AsyncLoadRunsOneStepPerFrameAndAwakensInCreationOrder) {
    for (bool offThread : {false, true}) {
        SCOPED_TRACE(offThread ? "off the main thread" : "inline");
        const std::string name = offThread ? "off" : "in";
        define(name, 4, offThread);
        // The world and journal serve both passes; without this, the four ":created" lines of the
        // inline pass would fail the zero check in the second.
        journal.lines.clear();
        auto load = scenes.loadAsync(name);
        ASSERT_TRUE(load);
        EXPECT_TRUE(scenes.loading());
        EXPECT_FLOAT_EQ(load->progress(), 0.0f);

        // An off-thread step finishes in one frame and is counted at the start of the next.
        const std::vector<int> inlineDone{1, 2, 3, 4}, offDone{0, 1, 2, 3, 4};
        const auto& expectedDone = offThread ? offDone : inlineDone;
        for (size_t f = 0; f < expectedDone.size(); ++f) {
            frame();
            EXPECT_EQ(load->stepsDone(), expectedDone[f]) << "frame " << f;
            const bool last = f + 1 == expectedDone.size();
            EXPECT_EQ(load->isDone(), last) << "frame " << f;
            // Building fills only the first 0.9 of the range: 2 of 4 steps gives 0.5 * 0.9 = 0.45.
            // The jump to 1 comes with awakening.
            EXPECT_FLOAT_EQ(load->progress(), last ? 1.0f : expectedDone[f] / 4.0f * 0.9f) << "frame " << f;
            if (!last) {
                EXPECT_EQ(createdCount(), 0u) << "no hook before the scene awakens";
            }
        }
        EXPECT_EQ(journal.lines, (std::vector<std::string>{name + "0:built", name + "1:built", name + "2:built",
                                                           name + "3:built", name + "0:created", name + "1:created",
                                                           name + "2:created", name + "3:created", name + "0:setup",
                                                           name + "1:setup", name + "2:setup", name + "3:setup"}))
            << "set-ups follow in the frame the scene awakens";
        // Holds in both passes: hooks run on the test's thread even when the nodes were built
        // elsewhere.
        EXPECT_EQ(hookThread, std::this_thread::get_id());
        // Comparing with the flag checks both directions: inline steps must share this thread,
        // off-thread steps must not.
        for (int s = 0; s < 4; ++s) EXPECT_EQ(buildThreads[s] != std::this_thread::get_id(), offThread) << s;
        EXPECT_FALSE(scenes.loading());
    }
}

TEST_F(SceneManagerFixture, HeldActivationWaitsAtNinetyPercent) {
    define("held", 2, false);
    auto load = scenes.loadAsync("held");
    load->allowSceneActivation = false;
    // Two steps need two frames; the other four show that a held load stays put.
    for (int f = 0; f < 6; ++f) frame();
    EXPECT_EQ(load->stepsDone(), 2);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(createdCount(), 0u);
    EXPECT_FALSE(scenes.setActiveScene("held")) << "a dormant scene cannot be made active";

    load->allowSceneActivation = true;
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(createdCount(), 2u);
    EXPECT_TRUE(scenes.setActiveScene("held"));
    EXPECT_EQ(world.activeScene(), world.scene("held"));
}

TEST_F(SceneManagerFixture, LoadNowBuildsAtOnceAndAdditiveLoadKeepsTheActiveScene) {
    define("Loading", 3, true);
    define("GamePlay", 1, false);
    // Registered as off-thread, yet all three steps and their created hooks are finished on
    // return, with no frame run.
    Scene& loading = scenes.loadNow("Loading");
    EXPECT_FALSE(loading.dormant());
    EXPECT_EQ(createdCount(), 3u);
    EXPECT_EQ(world.activeScene(), &loading);

    auto load = scenes.loadAsync("GamePlay");
    // One inline step, so a single frame both builds and awakens the scene.
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world.activeScene(), &loading);
    EXPECT_EQ(world.sceneCount(), 2u);

    world.log().setCapture(true);
    EXPECT_EQ(scenes.loadAsync("Nowhere"), nullptr);
    EXPECT_EQ(world.log().takeCaptured().size(), 1u);
}

TEST(SceneManagerThreads, StepsNeverOverlapAndShutdownWaitsForARunningOne) {
    // Declared outside the block because the steps hold references to them and one is still
    // running when the world's destruction begins.
    std::atomic<int> running{0}, maxRunning{0}, built{0};
    {
        World world;
        world.sceneManager().registerScene({"slow", 5,
                                            [&](Scene& scene, int step) {
                                                // The increment counts this step too, so an
                                                // overlapping step would see 2 and raise the maximum
                                                // above 1.
                                                maxRunning = std::max(maxRunning.load(), ++running);
                                                // Far longer than the pause between frames, so many
                                                // frames pass during one step and an early start of
                                                // the next would show.
                                                std::this_thread::sleep_for(std::chrono::milliseconds(3));
                                                scene.createNode("n" + std::to_string(step));
                                                --running;
                                                ++built;
                                            },
                                            true});
        auto load = world.sceneManager().loadAsync("slow");
        // Frames run far faster than the steps and never wait, as on the desktop.
        for (int f = 0; f < 100000 && !load->isDone(); ++f) {
            // The frame cap turns a load that never finishes into a failed assertion below instead
            // of a hang.
            world.runFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ASSERT_TRUE(load->isDone());
        EXPECT_EQ(maxRunning.load(), 1);
        // The nodes are created without a parent, so each of the five steps adds a root.
        EXPECT_EQ(world.scene("slow")->rootCount(), 5u);
        world.sceneManager().loadAsync("slow");
        // One frame gets the first step of the second load under way; the block then ends and
        // destroys the world.
        world.runFrame(1.0f / 60);
    }
    // Five steps from the first load plus the one in progress; the remaining four of the second
    // load never start.
    EXPECT_EQ(built.load(), 6) << "the world waited for the step under way";
    EXPECT_EQ(running.load(), 0);
}
