/*
 * Runs timers against a world's clock in steps of a tenth of a second and counts the calls. A
 * timer belongs to a component, so it can end by its id, by its owner, or when the owner's node is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/world.hpp"

using namespace engine;

namespace {
struct Owner : Component {};

struct TimerFixture : ::testing::Test {
    World world;
    Scene& scene = world.createScene("t");
    Node& node = scene.createNode("owner");
    Owner& owner = node.addComponent<Owner>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(0.1f);
    }
};
}  // namespace

TEST_F(TimerFixture, RepeatFiresAfterFirstDelayThenEveryPeriod) {
    std::vector<double> at;
    world.timers().repeat(&owner, 1.0f, 3.0f, [&] { at.push_back(world.clock().time()); });
    frames(75);  // 7.5 s; made before the first frame, so it counts from frame 1
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1.0, 1e-4);
    EXPECT_NEAR(at[1], 4.0, 1e-4);
    EXPECT_NEAR(at[2], 7.0, 1e-4);
}

TEST_F(TimerFixture, TimeScaleZeroFreezesAndCancelStops) {
    int calls = 0;
    auto id = world.timers().repeat(&owner, 0.5f, 0.5f, [&] { ++calls; });
    world.clock().setTimeScale(0);
    frames(50);
    EXPECT_EQ(calls, 0);
    world.clock().setTimeScale(1);
    // Six frames give 0.6 s of running time: past the first call at 0.5 s even with rounding, and
    // well short of the second at 1.0 s.
    frames(6);
    EXPECT_EQ(calls, 1);
    world.timers().cancel(id);
    frames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerFixture, CancelAllForOwnerAndOwnerDestroyedStopTimers) {
    int a = 0, b = 0;
    world.timers().repeat(&owner, 0.1f, 0.1f, [&] { ++a; });
    world.timers().repeat(&owner, 0.1f, 0.1f, [&] { ++b; });
    frames(3);
    world.timers().cancelAll(&owner);
    // The count is compared with a snapshot, so the test does not depend on how many calls three
    // frames gave.
    int seenA = a;
    frames(5);
    EXPECT_EQ(a, seenA);
    world.timers().repeat(&owner, 0.1f, 0.1f, [&] { ++b; });
    node.destroy();
    frames(1);  // the node goes at the end of this frame
    // Taken after the frame in which the node goes, since the timer may still fire during it.
    int seenB = b;
    frames(5);
    EXPECT_EQ(b, seenB);
    EXPECT_EQ(world.timers().count(), 0u);
}
