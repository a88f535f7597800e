// The countdown ring on the in-game board: it follows the time left before a saucer attacks,
// turns orange in the last three seconds, and leaves the countdown's rules alone; practice,
// which has no countdown, gives its room to the question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/draw_list.hpp"
#include "engine/world.hpp"
#include "scene/countdown_ring.hpp"
#include "support/bot.hpp"
#include "support/in_process_game.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
using corvane::Sumvale::Scene::CountdownRing;
using simtest::Json;

class CountdownRingTest : public simtest::InProcessGameTest {
protected:
    // How much of the ring is drawn in this colour, counted in segments.
    int segments(engine::Color color) {
        int count = 0;
        for (const auto& p : app->world().drawList().primitives())
            count += p.kind == engine::Primitive::Kind::Polygon && p.color == color ? 1 : 0;
        return count;
    }
};

TEST_F(CountdownRingTest, EmptiesWithTheCountdownAndWarnsInTheLastSeconds) {
    EXPECT_LT(CountdownRing::Left(), 0) << "no ring on the menus";
    for (const std::string& line :
         std::vector<std::string>{"click popupHome/btnPlay", "wait 1", "click popupSelectingGrade/btnGrade-1", "wait 1",
                                  "click popupSelectingLevel/btnLevel1", "wait 1", "click popupSelectMode/btnHard"})
        run(line);
    Json s = state();
    for (int frame = 0; frame < 600 && !simtest::CanFire(s); ++frame) {
        run("step");
        s = state();
    }
    run("wait 1");
    s = state();
    const float remain = s["timeRemainToAutoAttack"].get<float>(), distance = s["timeDistanceAutoAttack"].get<float>();
    EXPECT_NEAR(CountdownRing::Left(), remain / distance, 1e-5f);
    const engine::Color calm = engine::Color::hex(0x8fe3ff), warning = engine::Color::hex(0xff9f1c);
    const int calmSegments = segments(calm);
    EXPECT_GT(calmSegments, 20) << "most of the ring is left";
    EXPECT_EQ(segments(warning), 0);
    run("wait " + std::to_string(remain - 2));
    EXPECT_EQ(segments(calm), 0);
    EXPECT_GT(segments(warning), 0) << "orange in the last three seconds";
    EXPECT_LT(segments(warning), calmSegments);
    run("tap 0 1");  // a press restarts the countdown, as ever
    run("step");
    EXPECT_GT(CountdownRing::Left(), 0.95f);
}

// Practice never counts down, so the board keeps no room for the ring there: the question
// stands in the middle, as wide as the screen lets it, not pushed aside by an empty place.
TEST_F(CountdownRingTest, PracticeKeepsNoRoomForTheRing) {
    for (const std::string& line :
         std::vector<std::string>{"click popupHome/btnPractice", "wait 1", "click popupPractice/btnGrade3", "wait 3"})
        run(line);
    const std::string question = state()["texts"]["questText"].get<std::string>();
    ASSERT_FALSE(question.empty());
    int drawn = 0;
    for (const auto& p : app->world().drawList().primitives()) {
        if (p.kind != engine::Primitive::Kind::Text || p.text != question) continue;
        ++drawn;
        EXPECT_NEAR(p.center.x, 0, 0.02f) << question << " stands aside";
    }
    EXPECT_EQ(drawn, 1) << question;
}

}  // namespace
