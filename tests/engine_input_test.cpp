// The pointer's queue between frames: one press or release a frame, and a storm of taps
// never leaves a later press waiting behind it. The same queue serves every frontend.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/input.hpp"
#include "support/bot.hpp"
#include "support/in_process_game.hpp"

namespace {

constexpr engine::Vec2 kStormPoint{10, 10}, kPressPoint{200, 300};

void Tap(engine::Input& input, engine::Vec2 at) {
    input.pointerDown(at);
    input.pointerUp(at);
}

// Frames from the first one after the press was queued until it is latched there (1 = the
// very next frame); 0 when it never is within `limit`.
int FramesUntilPressed(engine::Input& input, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        input.beginFrame();
        if (input.pressedThisFrame() && input.screenPosition() == kPressPoint) return frame;
    }
    return 0;
}

TEST(InputQueue, APressAndItsReleaseQueuedTogetherComeInTwoFrames) {
    engine::Input input;
    Tap(input, kPressPoint);
    input.beginFrame();
    EXPECT_TRUE(input.pressedThisFrame());
    EXPECT_FALSE(input.releasedThisFrame());
    input.beginFrame();
    EXPECT_TRUE(input.releasedThisFrame());
    EXPECT_FALSE(input.isDown());
    input.beginFrame();
    EXPECT_FALSE(input.pressedThisFrame() || input.releasedThisFrame());
}

struct Storm {
    int taps;
    bool heldBefore;   // a finger is down when the storm begins
    int tapsPerFrame;  // 0: the whole storm arrives before one frame
    friend std::ostream& operator<<(std::ostream& out, const Storm& s) {
        return out << s.taps << " taps, " << (s.heldBefore ? "held before, " : "")
                   << (s.tapsPerFrame ? std::to_string(s.tapsPerFrame) + " a frame" : "all at once");
    }
};

class InputStorm : public testing::TestWithParam<Storm> {};

TEST_P(InputStorm, TheNextPressIsTakenWithinTwoFramesAndReleasedAfterIt) {
    const Storm storm = GetParam();
    engine::Input input;
    if (storm.heldBefore) {
        input.pointerDown(kStormPoint);
        input.beginFrame();
    }
    for (int tap = 0; tap < storm.taps; ++tap) {
        Tap(input, kStormPoint);
        if (storm.tapsPerFrame && (tap + 1) % storm.tapsPerFrame == 0) input.beginFrame();
    }
    Tap(input, kPressPoint);
    EXPECT_GE(FramesUntilPressed(input, 2), 1);
    input.beginFrame();
    EXPECT_TRUE(input.releasedThisFrame());
    EXPECT_FALSE(input.hasQueuedEvents());
}

INSTANTIATE_TEST_SUITE_P(Storms, InputStorm,
                         testing::Values(Storm{300, false, 0}, Storm{1000, false, 0}, Storm{1000, true, 0},
                                         Storm{1000, false, 40}, Storm{1000, true, 3}, Storm{1, false, 0}));

// In the real game: a storm of taps on the empty sky, then one on Pause.
class TapStormTest : public simtest::InProcessGameTest {};

TEST_F(TapStormTest, PauseIsTakenWithinTwoFramesAfterAStormOfTaps) {
    for (int taps : {300, 1000}) {
        SCOPED_TRACE(std::to_string(taps) + " taps");
        run("click popupHome/btnPlay");
        run("click popupSelectingGrade/btnGrade1");
        run("click popupSelectingLevel/btnLevel1");
        run("click popupSelectMode/btnEasy");
        run("wait 3");
        simtest::Json s = state();
        ASSERT_EQ(s["gameState"], "PLAYING");
        engine::Vec2 pause{};
        for (auto& b : s["buttons"])
            if (b["name"] == "popupInGame/btnPause") pause = {b["x"].get<float>(), b["y"].get<float>()};
        engine::World& world = app->world();
        const engine::Vec2 sky = world.camera().worldToScreen({-2.5f, 0.5f});
        for (int tap = 0; tap < taps; ++tap) Tap(world.input(), sky);
        Tap(world.input(), world.camera().worldToScreen(pause));
        run("step 2");
        s = state();
        EXPECT_TRUE(simtest::Has(s["popups"], "popupPause")) << s["popups"].dump();
        EXPECT_FALSE(world.input().hasQueuedEvents());
        run("click popupPause/btnHome");
        run("wait 1");
    }
}

}  // namespace
