#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton.hpp"

using namespace engine;

namespace {

std::shared_ptr<const SkeletonData> TestSkeleton() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "test";
    // Events listed out of order on purpose: they must still fire in time order.
    data->animations = {
        {"walk", 1.0f, {{0.75f, "b"}, {0.25f, "a"}}}, {"unfold", 0.5f, {{0.5f, "end"}}}, {"idle", 1.0f, {}}};
    return data;
}

struct SkeletonFixture : ::testing::Test {
    World world;
    Scene& scene = world.createScene("s");
    SkeletonAnimator& anim = MakeAnimator();
    std::vector<std::string> calls;

    SkeletonAnimator& MakeAnimator() {
        auto& a = scene.createNode("actor").addComponent<SkeletonAnimator>();
        a.data = TestSkeleton();
        return a;
    }
    // Records both streams of the animator and of one entry, tagged by who heard it.
    void Record(TrackEntry* entry) {
        ASSERT_NE(entry, nullptr);
        entry->onEvent = [this](TrackEntry&, const AnimationEvent& e) { calls.push_back("entry " + e.name); };
        entry->onComplete = [this](TrackEntry& t) { calls.push_back("entry done " + t.animationName()); };
        // Handlers that only want the name take the event as a string.
        anim.onEvent = [this](TrackEntry& t, const std::string& name) {
            calls.push_back("anim " + name + "@" + std::to_string(t.trackIndex()));
        };
        anim.onComplete = [this](TrackEntry& t) { calls.push_back("anim done " + t.animationName()); };
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world.runFrame(dt);
    }
};

TEST_F(SkeletonFixture, LoopingEntryFiresEventsThenCompletesEachLoop) {
    const std::vector<std::string> loop = {"entry a",  "anim a@2",        "entry b",
                                           "anim b@2", "entry done walk", "anim done walk"};
    struct Case {
        int frames;
        float dt;
        float timeAfter;
    };
    // Small steps and one big step that crosses two whole loops and a bit.
    for (Case c : {Case{8, 0.25f, 0.0f}, Case{1, 2.5f, 0.5f}}) {
        calls.clear();
        Record(anim.setAnimation(2, "walk", true));
        Frames(c.frames, c.dt);
        std::vector<std::string> expected = loop;
        expected.insert(expected.end(), loop.begin(), loop.end());
        if (c.timeAfter > 0) expected.insert(expected.end(), {"entry a", "anim a@2"});
        EXPECT_EQ(calls, expected) << "dt " << c.dt;
        EXPECT_FLOAT_EQ(anim.current(2)->animationTime(), c.timeAfter);
        EXPECT_TRUE(anim.current(2)->isComplete());
    }
}

TEST_F(SkeletonFixture, OneShotCompletesOnceAndStaysCurrentHoldingItsEnd) {
    TrackEntry* entry = anim.setAnimation(0, "unfold", false);
    Record(entry);
    bool currentInHandler = false;
    entry->onComplete = [&](TrackEntry& t) {
        currentInHandler = anim.current(0) == &t && t.animationTime() == t.duration();
        calls.push_back("entry done");
    };
    Frames(10, 0.25f);
    EXPECT_TRUE(currentInHandler);
    EXPECT_EQ(calls, (std::vector<std::string>{"entry end", "anim end@0", "entry done", "anim done unfold"}));
    ASSERT_EQ(anim.current(0), entry);
    EXPECT_TRUE(entry->isComplete());
    EXPECT_FLOAT_EQ(entry->animationTime(), 0.5f);
    EXPECT_EQ(anim.animationName(), "unfold");
}

TEST_F(SkeletonFixture, ReplacedOrClearedEntryReportsNothingMore) {
    for (bool clear : {false, true}) {
        calls.clear();
        Record(anim.setAnimation(0, "walk", false));
        Frames(2, 0.125f);  // before the first event
        if (clear) anim.clearTrack(0);
        else anim.setAnimation(0, "idle", true);
        anim.onEvent = nullptr;
        anim.onComplete = nullptr;
        Frames(12, 0.25f);
        EXPECT_TRUE(calls.empty()) << (clear ? "cleared" : "replaced") << ": " << calls.front();
        EXPECT_EQ(anim.current(0) == nullptr, clear);
    }
}

TEST_F(SkeletonFixture, HandlersMayReplaceTheEntryTheyRunFor) {
    // The saucer pattern: when the unfolding ends, loop the idle with the board.
    TrackEntry* unfold = anim.setAnimation(0, "unfold", false);
    unfold->onComplete = [this](TrackEntry&) { anim.setAnimation(0, "idle", true); };
    std::string completedName;
    bool completedStillCurrent = true;
    anim.onComplete = [&](TrackEntry& t) {
        completedName = t.animationName();  // the replaced entry is still readable here
        completedStillCurrent = t.isCurrent();
    };
    Frames(2, 0.25f);
    EXPECT_EQ(completedName, "unfold");
    EXPECT_FALSE(completedStillCurrent);
    ASSERT_NE(anim.current(0), nullptr);
    EXPECT_EQ(anim.current(0)->animationName(), "idle");
    EXPECT_TRUE(anim.current(0)->loop());
    EXPECT_FLOAT_EQ(anim.current(0)->animationTime(), 0.0f);  // starts moving next frame

    // An event handler that replaces its entry stops that entry's later events.
    calls.clear();
    TrackEntry* walk = anim.setAnimation(0, "walk", true);
    anim.onComplete = nullptr;
    anim.onEvent = nullptr;
    walk->onEvent = [this](TrackEntry&, const AnimationEvent& e) {
        calls.push_back(e.name);
        anim.setAnimation(0, "idle", true);
    };
    walk->onComplete = [this](TrackEntry&) { calls.push_back("done"); };
    Frames(1, 1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(SkeletonFixture, UnknownAnimationLogsAndPlaysNothing) {
    world.log().setCapture(true);
    anim.setAnimation(0, "idle", true);
    EXPECT_EQ(anim.setAnimation(0, "dance", true), nullptr);
    anim.setAnimationName("dance");
    EXPECT_EQ(anim.setAnimation(1, "dance", false), nullptr);
    auto lines = world.log().takeCaptured();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("dance"), std::string::npos) << line.text;
    }
    EXPECT_EQ(anim.animationName(), "idle");
    EXPECT_EQ(anim.current(1), nullptr);

    anim.data = nullptr;  // an animator without data knows no animation at all
    EXPECT_EQ(anim.setAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(world.log().takeCaptured().size(), 1u);
}

TEST_F(SkeletonFixture, AnimationNameStartsWithTheLoopFlagOfThatMoment) {
    anim.setLoop(false);
    anim.setAnimationName("idle");
    anim.setLoop(true);  // too late for the idle already playing
    int completions = 0;
    anim.onComplete = [&](TrackEntry&) { ++completions; };
    Frames(12, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(anim.current(0)->loop());

    anim.setAnimationName("idle");  // restarts, now looping
    Frames(12, 0.25f);
    EXPECT_EQ(completions, 4);
    EXPECT_TRUE(anim.current(0)->loop());
}

TEST_F(SkeletonFixture, TimeScalesFreezeOrSlowTheAnimation) {
    Record(anim.setAnimation(0, "walk", true));
    world.clock().setTimeScale(0);
    Frames(20, 0.25f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(anim.current(0)->animationTime(), 0.0f);

    world.clock().setTimeScale(1);
    anim.timeScale = 0.5f;
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(anim.current(0)->animationTime(), 0.25f);
    anim.refresh();  // shows the pose now; no time passes
    EXPECT_FLOAT_EQ(anim.current(0)->animationTime(), 0.25f);
    EXPECT_TRUE(calls.empty());  // the event at 0.25 is crossed only by the next step
    Frames(1, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"entry a", "anim a@0"}));
}

TEST_F(SkeletonFixture, AStepIntervalMovesThePoseOnInWholeStepsAndLosesNoTime) {
    Record(anim.setAnimation(0, "walk", true));
    anim.stepInterval = 0.05f;
    std::vector<float> times;
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1, 1.0f / 60);
        times.push_back(anim.current(0)->animationTime());
    }
    // Sixty frames a second, twenty poses a second: the pose changes every third frame.
    EXPECT_FLOAT_EQ(times[0], 0.0f);
    EXPECT_FLOAT_EQ(times[1], 0.0f);
    EXPECT_NEAR(times[2], 0.05f, 1e-6f);
    EXPECT_NEAR(times[4], 0.05f, 1e-6f);
    EXPECT_NEAR(times[5], 0.1f, 1e-6f);
    Frames(54, 1.0f / 60);  // a whole second in all
    EXPECT_NEAR(anim.current(0)->animationTime(), 0.0f, 1e-4f);
    EXPECT_EQ(calls.size(), 6u) << "both events and the completion, seen by the entry and the animator";
}

}  // namespace
