// The whole game on the keyboard: bots that only type win levels and boss fights, and the
// end screen's Next goes on from the keyboard too.
#include <gtest/gtest.h>

#include <string>

#include "support/bot.hpp"
#include "support/sim_process.hpp"

namespace {

using simtest::Json;

struct TypedWin {
    const char* name;
    int grade;
    int level;
    int mode;  // 0 Easy, 1 Normal, 2 Hard
    double seconds;
};

class TypingBot : public ::testing::TestWithParam<TypedWin> {};

TEST_P(TypingBot, WinsByTypingOnly) {
    const TypedWin& c = GetParam();
    simtest::SimProcess sim;
    Json s = simtest::EnterLevelByKeys(sim, c.grade, c.level, c.mode);
    ASSERT_EQ(s["gameState"], "PLAYING");
    EXPECT_EQ(s["grade"], c.grade);
    EXPECT_EQ(s["level"], c.level);
    EXPECT_EQ(s["focus"], nullptr) << "over the in-game board the keys type";

    s = simtest::TypeUntilEnd(sim, simtest::RightAnswerOnField, c.seconds);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameWin")) << s.dump();
    EXPECT_EQ(s["focus"], "popupEndgameWin/btnContinue");

    sim.send("key Enter");
    s = simtest::StepUntil(
        sim, [](const Json& st) { return st["gameState"] == "PLAYING"; }, 5);
    EXPECT_EQ(s["level"], c.level + 1) << "Next from the keyboard plays the next level";
}

INSTANTIATE_TEST_SUITE_P(Levels, TypingBot,
                         ::testing::Values(TypedWin{"PreschoolFirstLevel", -1, 1, 0, 120},
                                           TypedWin{"GradeOneBossLevel", 1, 5, 1, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// Esc closes the children's picker with a tap of the game's own; a click follows right behind
// it (a child), and Play is clicked again because the first seemed lost. No press is kept back
// to land on the screen after the one it was meant for: the grade screen waits for its own.
TEST(SimKeys, NoPressLeftBehindByAScreenChoosesAGradeOnTheNext) {
    simtest::SimProcess sim;
    simtest::WaitForHome(sim);
    ASSERT_EQ(sim.run("click popupHome/btnProfile"), "");
    sim.send("wait 1");
    sim.send("key Esc");
    sim.run("click popupProfiles/btnChild1");
    for (int i = 0; i < 2 && !simtest::Has(sim.state()["popups"], "popupSelectingGrade"); ++i)
        sim.run("click popupHome/btnPlay");
    ASSERT_TRUE(simtest::Has(sim.state()["popups"], "popupSelectingGrade"));
    sim.send("wait 1");
    const Json s = sim.state();
    EXPECT_TRUE(simtest::Has(s["popups"], "popupSelectingGrade"))
        << "a grade was chosen with nothing pressed on it: " << s["popups"].dump() << " grade " << s["grade"];
}

}  // namespace
