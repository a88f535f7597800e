/*
 * Exercises tweens and sequences by stepping a world through frames and reading the node values
 * they leave behind. A tween is made on a node, configured by chained calls, and advanced by the
 * world's frame until it snaps to its target, runs its callback and drops out of the active count.
 * Sequences place tweens, waits and callbacks on one timeline. Much of what is checked is order:
 * which tween writes last, what a callback sees, and what happens when a node or tween goes away
 * in the middle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

struct TweenFixture : ::testing::Test {
    World world;
    Scene& scene = world.createScene("t");
    Node& node = scene.createNode("n");
    Tweens& tweens = world.tweens();
    // The default step makes ten frames one second, so with linear easing each frame is a tenth of
    // a one-second tween.
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.runFrame(dt);
    }
};

// Stands in for a UI image whose fill amount a tween drives; it dies with its node.
struct Fill : Component {
    float amount = 0;
};

}  // namespace

TEST(TweenEase, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        const char* name;
        float quarter, half;
    };
    // The Out curves up to Quart are 1 - (1 - t)^n with n from 2 to 4: at a quarter, OutQuad gives
    // 1 - 0.75 * 0.75 = 0.4375.
    const Case cases[] = {
        {Ease::Linear, "Linear", 0.25f, 0.5f},
        {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
        {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
        {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f},
        {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},  // overshoots past 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(EaseFromName(c.name, parsed));
        EXPECT_EQ(parsed, c.ease);
    }
    // Names match by exact case, and a failed lookup must leave the output as it was, so a caller
    // can preload a default.
    Ease untouched = Ease::OutCubic;
    EXPECT_FALSE(EaseFromName("outback", untouched));
    EXPECT_FALSE(EaseFromName("InOutSine", untouched));
    EXPECT_EQ(untouched, Ease::OutCubic);
}

TEST_F(TweenFixture, TweenFollowsItsEaseAndDefaultsToOutQuad) {
    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::OutCubic, Ease::OutQuart, Ease::OutBack};
    std::vector<Node*> nodes;
    for (Ease e : eases) {
        Node& n = scene.createNode("eased");
        tweens.move(n, {10, 0, 0}, 1.0f).setEase(e);
        nodes.push_back(&n);
    }
    tweens.move(node, {10, 0, 0}, 1.0f);  // no ease given
    frames(5);
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_NEAR(nodes[i]->position().x, 10 * EvaluateEase(eases[i], 0.5f), 1e-3f) << i;
    // OutQuad at half time is 0.75, so a move of 10 stands at 7.5, where a linear one would stand
    // at 5.
    EXPECT_NEAR(node.position().x, 7.5f, 1e-3f);
}

TEST_F(TweenFixture, StartValueIsTakenWhenTheDelayEnds) {
    tweens.move(node, {10, 0, 0}, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
    frames(3);
    EXPECT_EQ(node.position().x, 0.0f);
    node.setPosition({4, 0, 0});  // moved by someone else while the tween waits
    frames(7);                    // 1.0 s: half way through the move
    // Of the 1.0 s so far, 0.5 s was delay, so the move is half done: 4 + (10 - 4) * 0.5 = 7. A
    // start read at creation would give 5 instead.
    EXPECT_NEAR(node.position().x, 7.0f, 1e-3f);
    frames(5);
    // Compared exactly: the last step sets the target itself, leaving no rounding error from the
    // interpolation.
    EXPECT_EQ(node.position(), (Vec3{10, 0, 0}));
}

TEST_F(TweenFixture, YoyoGoesOutAndBackAndSnapsBeforeItsCallback) {
    std::vector<float> seenInCallback;
    // The duration is that of one loop, so two loops take 0.2 s, which is four frames of 0.05 s.
    // The second loop runs backwards and ends on the starting scale.
    tweens.scale(node, 2.0f, 0.1f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo).onComplete([&] {
        seenInCallback.push_back(node.localScale().x);
    });
    const float expected[] = {1.5f, 2.0f, 1.5f};
    for (float e : expected) {
        frames(1, 0.05f);
        EXPECT_NEAR(node.localScale().x, e, 1e-4f);
        EXPECT_TRUE(seenInCallback.empty());
    }
    // The final value is written before the callback runs, so the callback reads exactly 1 and not
    // the last interpolated value.
    frames(1, 0.05f);
    EXPECT_EQ(node.localScale(), Vec3::one());
    EXPECT_EQ(seenInCallback, (std::vector<float>{1.0f}));
    frames(3, 0.05f);
    EXPECT_EQ(seenInCallback.size(), 1u);
    EXPECT_EQ(tweens.activeCount(), 0u);

    // Restart loops replay from the start and end on the target.
    tweens.scaleX(node, 3.0f, 0.1f).setEase(Ease::Linear).setLoops(2, LoopType::Restart);
    // At 0.15 s the second loop is half way through, again from 1 to 3, which gives 2. A yoyo
    // would also pass 2 here, but would end on 1.
    frames(3, 0.05f);
    EXPECT_NEAR(node.localScale().x, 2.0f, 1e-4f);
    frames(1, 0.05f);
    EXPECT_EQ(node.localScale(), (Vec3{3, 1, 1}));
}

TEST_F(TweenFixture, LaterTweenOnSamePropertyWinsAndCallbacksRunInCreationOrder) {
    std::vector<std::string> order;
    tweens.scale(node, 5.0f, 1.0f).setEase(Ease::Linear).onComplete([&] {
        order.push_back("up:" + std::to_string(node.localScale().x));
    });
    tweens.scale(node, 0.0f, 1.0f).setEase(Ease::Linear).onComplete([&] {
        order.push_back("down:" + std::to_string(node.localScale().x));
    });
    // The first tween goes from 1 to 5 and stands at 1.4 after one frame. The second then runs
    // from 1.4 to 0, and half of that is 0.7.
    frames(5);
    // The second tween took its start (1.4) after the first one's first step, and its
    // value is the one left on the node every frame.
    EXPECT_NEAR(node.localScale().x, 0.7f, 1e-3f);
    frames(5);
    // Each callback runs straight after its own tween's step, so "up" still reads 5 although the
    // second tween overwrites it with 0 later in the same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"up:" + std::to_string(5.0f), "down:" + std::to_string(0.0f)}));
    EXPECT_EQ(node.localScale(), (Vec3{0, 0, 0}));
}

TEST_F(TweenFixture, TweenMadeInACallbackStartsNextFrameAndKilledOnesStayQuiet) {
    Node& other = scene.createNode("other");
    bool killedCompleted = false;
    tweens.scale(node, 2.0f, 0.1f).onComplete([&] {
        // The list of tweens changes while it is being updated. The new tween must not be stepped
        // in this frame, or the position would already be 1 when it is first read.
        tweens.move(node, {10, 0, 0}, 1.0f).setEase(Ease::Linear);
        tweens.killAll(other);
    });
    // Made second, so its turn comes after the callback above has killed it, even though both
    // would finish in this frame.
    tweens.moveX(other, 10.0f, 0.1f).onComplete([&] { killedCompleted = true; });
    frames(1);
    EXPECT_EQ(node.position().x, 0.0f);
    EXPECT_EQ(other.position().x, 0.0f);  // killed before its turn in the same frame
    frames(1);
    EXPECT_NEAR(node.position().x, 1.0f, 1e-4f);
    frames(20);
    EXPECT_FALSE(killedCompleted);
    EXPECT_EQ(other.position().x, 0.0f);
}

TEST_F(TweenFixture, SequenceStepsSitAtAbsoluteOffsets) {
    std::vector<std::pair<std::string, double>> fired;
    // The label is captured by value because the returned lambda outlives this call's parameter;
    // the list and the world are locals of the test and can be held by reference.
    auto note = [&](const char* what) { return [&, what] { fired.emplace_back(what, world.clock().time()); }; };
    // Intervals and appended callbacks build up the end of the timeline: A at 0.5, B at 1.5, done
    // at 1.8. The inserted C sits at 0.7 and pushes nothing back.
    tweens.sequence(node)
        .appendInterval(0.5f)
        .appendCallback(note("A"))
        .appendInterval(1.0f)
        .appendCallback(note("B"))
        .insertCallback(0.7f, note("C"))
        .appendInterval(0.3f)
        .onComplete(note("done"));
    // Uneven frames; A is late (0.75) yet B still comes at 1.5 from the start.
    for (float dt : {0.3f, 0.45f, 0.25f, 0.4f, 0.1f, 0.2f, 0.1f}) world.runFrame(dt);
    // The frames end at 0.3, 0.75, 1.0, 1.4, 1.5, 1.7 and 1.8 s. The second one passes both A and
    // C, which fire in timeline order, not in the order they were added.
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0].first, "A");
    EXPECT_EQ(fired[1].first, "C");
    EXPECT_NEAR(fired[0].second, 0.75, 1e-5);
    EXPECT_NEAR(fired[1].second, 0.75, 1e-5);
    EXPECT_EQ(fired[2].first, "B");
    EXPECT_NEAR(fired[2].second, 1.5, 1e-5);
    EXPECT_EQ(fired[3].first, "done");
    EXPECT_NEAR(fired[3].second, 1.8, 1e-5);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, SequenceDrivesTheTweensItHolds) {
    Node& side = scene.createNode("side");
    std::vector<float> scaleAtCallback;
    tweens.sequence(node)
        .appendInterval(0.5f)
        .append(tweens.scale(node, 2.0f, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { scaleAtCallback.push_back(node.localScale().x); })
        .insert(0.0f, tweens.moveX(side, 4.0f, 0.25f).setEase(Ease::Linear));
    // Tweens handed to a sequence stop counting on their own; the sequence steps them, so one
    // entry covers all.
    EXPECT_EQ(tweens.activeCount(), 1u);
    frames(1, 0.25f);
    EXPECT_EQ(node.localScale().x, 1.0f);  // waits for its place on the timeline
    EXPECT_EQ(side.position().x, 4.0f);
    // At 0.5 s the scale tween has only just been reached, with no time of its own elapsed yet.
    frames(1, 0.25f);
    EXPECT_EQ(node.localScale().x, 1.0f);
    // At 0.75 s it is half way through its span from 0.5 to 1.0 s, so the scale is 1.5.
    frames(1, 0.25f);
    EXPECT_NEAR(node.localScale().x, 1.5f, 1e-4f);
    EXPECT_TRUE(scaleAtCallback.empty());
    frames(1, 0.25f);
    // The tween ends and the callback falls due at the same moment, 1.0 s. The tween is applied
    // first, so the callback sees the full scale.
    EXPECT_EQ(scaleAtCallback, (std::vector<float>{2.0f}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, TimeScaleZeroFreezesGameTimeOnly) {
    Node& menu = scene.createNode("menu");
    int calls = 0;
    tweens.move(node, {10, 0, 0}, 1.0f).setEase(Ease::Linear);
    tweens.sequence(node).appendInterval(0.5f).appendCallback([&] { ++calls; });
    // An unscaled tween follows real time and so finishes during the stop, as a pause menu's
    // animation needs.
    tweens.scale(menu, 2.0f, 0.5f).setUnscaled(true);
    frames(2);
    world.clock().setTimeScale(0);
    frames(20);
    EXPECT_NEAR(node.position().x, 2.0f, 1e-4f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(menu.localScale(), (Vec3{2, 2, 2}));
    world.clock().setTimeScale(1);
    // With the two frames before the stop this makes 0.5 s of game time: half the move, and the
    // moment the callback is due.
    frames(3);
    EXPECT_NEAR(node.position().x, 5.0f, 1e-4f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, DestroyedOwnerStopsEverythingWithoutCallbacks) {
    Fill& fill = node.addComponent<Fill>();
    int calls = 0, sets = 0;
    tweens.move(node, {10, 0, 0}, 1.0f).onComplete([&] { ++calls; });
    tweens.sequence(node).appendInterval(0.5f).appendCallback([&] { ++calls; }).onComplete([&] { ++calls; });
    // The setter writes through a pointer that dies with the node.
    Fill* target = &fill;
    // The handle ties this tween to the node. Without that link nothing would stop the getter and
    // setter from using the component after it is gone.
    tweens.floatTo(
        node.handle(), [target] { return target->amount; },
        [target, &sets](float v) {
            target->amount = v;
            ++sets;
        },
        1.0f, 1.0f);
    frames(2);
    node.destroy();
    frames(1);  // the node goes at the end of this frame
    // Read after the node's last frame, in which the setter may still run; from here on the count
    // must stand still.
    const int setsBefore = sets;
    frames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(tweens.activeCount(), 0u);

    // killAll stops a node's tweens and sequences just as silently.
    Node& other = scene.createNode("other");
    tweens.scale(other, 2.0f, 0.5f).onComplete([&] { ++calls; });
    tweens.sequence(other).appendInterval(0.2f).appendCallback([&] { ++calls; });
    frames(1);
    tweens.killAll(other);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // One second is longer than both the tween and the interval, so a survivor would have called
    // back by now.
    frames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenFixture, RotateZTurnsTheShorterWay) {
    struct Case {
        float from, to, halfway;
    };
    // The turn is brought within half a circle: 170 to -170 is -340, taken as +20, so half way is
    // 180. From 0 to 450 the full turn is dropped, leaving 90 and a half way of 45.
    const Case cases[] = {{170, -170, 180}, {-170, 170, -180}, {10, 350, 0}, {0, 90, 45}, {0, 450, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Node& n = scene.createNode("r");
        n.setLocalRotation(c.from);
        tweens.rotateZ(n, c.to, 1.0f).setEase(Ease::Linear);
        frames(5);
        EXPECT_NEAR(n.localRotation(), c.halfway, 1e-3f);
        frames(5);
        // The end is the angle asked for, not the equivalent one reached by turning: -170 and not
        // 190 in the first case.
        EXPECT_EQ(n.localRotation(), c.to);
    }
}

TEST_F(TweenFixture, JumpHopsAboveTheStraightPath) {
    // A dodge: one dip of 0.05 while sliding 2 units aside.
    tweens.jump(node, {2, 0, 0}, -0.05f, 1, 0.4f).setEase(Ease::Linear);
    // Half of 0.4 s is the middle of the single hop, where the offset is full; a negative height
    // makes it a dip.
    frames(2);
    EXPECT_NEAR(node.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(node.position().y, -0.05f, 1e-5f);
    frames(2);
    EXPECT_EQ(node.position(), (Vec3{2, 0, 0}));

    Node& hopper = scene.createNode("hopper");
    // Two hops share 0.4 s, so each takes 0.2 s and peaks after 0.1 s. There the straight path is
    // at 1 and the hop adds another 1.
    tweens.jump(hopper, {0, 4, 0}, 1.0f, 2, 0.4f).setEase(Ease::Linear);
    frames(1);  // first hop at its top
    EXPECT_NEAR(hopper.position().y, 1.0f + 1.0f, 1e-4f);
    frames(1);  // between hops: on the path
    EXPECT_NEAR(hopper.position().y, 2.0f, 1e-4f);
}

TEST_F(TweenFixture, MovesUseWorldSpaceAndSingleAxisTweensLeaveTheRest) {
    Node& parent = scene.createNode("parent");
    parent.setPosition({5, 0, 0});
    parent.setLocalScale({2, 2, 1});
    Node& child = parent.createChild("child");
    // The target is in world space. Under a parent at 5 with scale 2, world x 7 is local x (7 - 5)
    // / 2 = 1.
    tweens.move(child, {7, 3, 0}, 0.2f);
    tweens.moveX(node, 6.0f, 0.2f).setEase(Ease::Linear);
    tweens.scaleX(node, 3.0f, 0.2f);
    frames(1);
    node.setPosition({node.position().x, 9, 0});  // y is not the tween's business
    frames(1);
    EXPECT_NEAR(child.position().x, 7.0f, 1e-5f);
    EXPECT_NEAR(child.position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(child.localPosition().x, 1.0f, 1e-5f);
    EXPECT_EQ(node.position(), (Vec3{6, 9, 0}));
    EXPECT_EQ(node.localScale(), (Vec3{3, 1, 1}));
}
