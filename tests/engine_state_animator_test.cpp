/*
 * Drives a state animator through a real world, frame by frame, and watches three things: the clip
 * it reports, how far that clip has run, and which end callbacks fired. A trigger picks the clip
 * at once, frames move it forward, and the callback appends to a list the assertions read back.
 * The tests also cover what interrupts that path: repeated, foreign and unknown triggers, a
 * trigger from inside a callback, and stopped time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/state_animator.hpp"

using namespace engine;

namespace {

// World comes before the animator reference because members are initialised in order and the node
// lives inside that world.
struct StateAnimatorFixture : ::testing::Test {
    World world;
    StateAnimator& anim = world.createScene("s").createNode("fade").addComponent<StateAnimator>();
    std::vector<std::string> ends;

    void SetUp() override {
        anim.addClip("fadingIn", "inClip", 0.5f, [this] { ends.push_back("in"); });
        anim.addClip("fadingOut", "outClip", 0.5f, [this] { ends.push_back("out"); });
    }
    // An eighth of a second is exact in binary, so four frames add up to exactly the 0.5 s of a
    // clip and no tolerance is needed to say when it ends.
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) world.runFrame(dt);
    }
};

TEST_F(StateAnimatorFixture, ClipEndsOnceWhenItsTimeIsUp) {
    EXPECT_EQ(anim.currentClip(), "");
    anim.setTrigger("fadingIn");
    EXPECT_TRUE(anim.isPlaying());
    Frames(2);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.5f);
    EXPECT_TRUE(ends.empty());
    Frames(2);
    EXPECT_EQ(ends, std::vector<std::string>{"in"});
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.currentClip(), "inClip");
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.0f);
    Frames(8);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(StateAnimatorFixture, RepeatedTriggerInItsOwnStateIsIgnored) {
    // Pressing twice during the fade, and once more after it, prepares once.
    anim.setTrigger("fadingIn");
    Frames(2);
    anim.setTrigger("fadingIn");
    // Had the second trigger restarted the clip, it would be only half way here and its end would
    // come later.
    Frames(2);
    anim.setTrigger("fadingIn");
    Frames(4);
    EXPECT_EQ(ends, std::vector<std::string>{"in"});
}

TEST_F(StateAnimatorFixture, OtherTriggerCutsTheClipWithoutItsEnd) {
    anim.setTrigger("fadingIn");
    Frames(2);
    anim.setTrigger("fadingOut");
    EXPECT_EQ(anim.currentClip(), "outClip");
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.0f);
    // Twice the clip's length, so "out" has ended before the next trigger, while the cut "in"
    // never reports.
    Frames(8);
    anim.setTrigger("fadingIn");  // a new state again: it plays and ends anew
    Frames(4);
    EXPECT_EQ(ends, (std::vector<std::string>{"out", "in"}));
}

TEST_F(StateAnimatorFixture, EndOperationMayStartTheNextClip) {
    // Adding a state under a name already in use replaces it; were both callbacks kept, "in" would
    // be listed twice.
    anim.addClip("fadingIn", "inClip", 0.5f, [this] {
        ends.push_back("in");
        anim.setTrigger("fadingOut");
    });
    anim.setTrigger("fadingIn");
    Frames(4);
    EXPECT_EQ(ends, std::vector<std::string>{"in"});
    EXPECT_EQ(anim.currentClip(), "outClip");
    EXPECT_TRUE(anim.isPlaying());
    // The new clip starts from zero and first advances on the following frame.
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.0f);
    Frames(4);
    EXPECT_EQ(ends, (std::vector<std::string>{"in", "out"}));
}

TEST_F(StateAnimatorFixture, TimeScaleZeroFreezesTheClip) {
    anim.setTrigger("fadingOut");
    Frames(1);
    world.clock().setTimeScale(0);
    Frames(40);
    // One frame of 0.125 s out of 0.5 s gives 0.25, and the forty frozen frames add nothing.
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.25f);
    EXPECT_TRUE(ends.empty());
    world.clock().setTimeScale(1);
    Frames(3);
    EXPECT_EQ(ends, std::vector<std::string>{"out"});
}

TEST_F(StateAnimatorFixture, UnknownTriggerLogsAndKeepsTheState) {
    world.log().setCapture(true);
    anim.setTrigger("fadingIn");
    anim.setTrigger("wobble");
    auto lines = world.log().takeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("wobble"), std::string::npos);
    EXPECT_EQ(anim.currentClip(), "inClip");
    EXPECT_TRUE(anim.isPlaying());
}

}  // namespace
