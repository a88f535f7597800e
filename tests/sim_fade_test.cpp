// The fade that opens a level covers the change of screens: nothing pressed while it runs
// may start a second level, leave the first one running behind a menu, or take a shot at
// a saucer or board the child cannot see yet. The in-game pause stays live throughout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/bot.hpp"

namespace {

using simtest::Json;
using simtest::SimProcess;

bool Fading(const Json& s) { return s["fading"]["active"].get<bool>(); }
bool Playing(const Json& s) { return s["gameState"] == "PLAYING"; }

int CountEvents(const Json& events, const std::string& name) {
    int n = 0;
    for (auto& e : events) n += e["name"] == name;
    return n;
}

// From the home screen to the mode popup of PRESCHOOL level 1.
void OpenModePopup(SimProcess& sim) {
    simtest::WaitForHome(sim);
    ASSERT_EQ(sim.run("click popupHome/btnPlay"), "");
    ASSERT_EQ(sim.run("click popupSelectingGrade/btnGrade-1"), "");
    ASSERT_EQ(sim.run("click popupSelectingLevel/btnLevel1"), "");
    simtest::WaitForPopup(sim, "popupSelectMode");
}

struct MenuPressDuringFade {
    const char* button;
    double secondsAfterTheChoice;
    friend std::ostream& operator<<(std::ostream& out, const MenuPressDuringFade& p) {
        return out << p.button << " " << p.secondsAfterTheChoice << " s after the choice";
    }
};

class MenuPressDuringTheFade : public testing::TestWithParam<MenuPressDuringFade> {};

TEST_P(MenuPressDuringTheFade, DoesNothingAndTheChosenLevelStartsAlone) {
    SimProcess sim({"--seed", "4"});
    OpenModePopup(sim);
    ASSERT_EQ(sim.run("click popupSelectMode/btnNormal"), "");
    sim.send("wait " + std::to_string(GetParam().secondsAfterTheChoice));
    Json s = sim.state();
    ASSERT_TRUE(Fading(s)) << s.dump();
    ASSERT_TRUE(simtest::Has(s["popups"], "popupSelectMode"));
    sim.query("events");  // from here on only what the press causes
    sim.query("sounds");
    // The button is still on the screen under the fade, so the press reaches it.
    ASSERT_EQ(sim.run(std::string("click ") + GetParam().button), "");
    EXPECT_EQ(sim.query("sounds"), Json::array()) << "a button that does nothing makes no press sound";

    s = simtest::StepUntil(
        sim, [](const Json& st) { return Playing(st) && !Fading(st); }, 5);
    EXPECT_EQ(s["popups"], Json::array({"popupInGame"})) << s.dump();
    EXPECT_EQ(s["mode"], "NORMAL");
    EXPECT_EQ(s["level"], 1);
    // Long after, the level is still the one on the screen: no menu over it, no second
    // preparation behind it.
    sim.send("wait 8");
    s = sim.state();
    EXPECT_EQ(s["popups"], Json::array({"popupInGame"})) << s.dump();
    const Json events = sim.query("events");
    EXPECT_EQ(CountEvents(events, "choose_mode"), 0) << events.dump();
    EXPECT_EQ(CountEvents(events, "choose_level"), 0) << events.dump();
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuPressDuringTheFade,
                         testing::Values(MenuPressDuringFade{"popupSelectMode/btnBack", 0.1},
                                         MenuPressDuringFade{"popupSelectMode/btnBack", 0.9},
                                         MenuPressDuringFade{"popupSelectMode/btnHard", 0.3},
                                         MenuPressDuringFade{"popupSelectMode/btnEasy", 0.95}),
                         [](const testing::TestParamInfo<MenuPressDuringFade>& info) {
                             std::string name = info.param.button;
                             name = name.substr(name.find("/btn") + 4);
                             return name + "At" +
                                    std::to_string(static_cast<int>(info.param.secondsAfterTheChoice * 100)) +
                                    "Hundredths";
                         });

// Taps every saucer on the field; none may take a shot or touch the countdown.
void TapEverySaucerAndExpectNothing(SimProcess& sim) {
    Json s = simtest::StepUntil(
        sim, [](const Json& st) { return !st["ufos"].empty(); }, 0.2);
    ASSERT_FALSE(s["ufos"].empty()) << s.dump();
    ASSERT_FALSE(s["ufos"].empty()) << s.dump();
    sim.query("log");
    const Json saucers = s["ufos"];
    for (auto& ufo : saucers) {
        const double countdown = s["timeRemainToAutoAttack"].get<double>();
        sim.send("tap " + ufo["x"].dump() + " " + ufo["y"].dump());
        s = sim.state();
        ASSERT_TRUE(Fading(s)) << "the fade ended before every saucer was tapped";
        EXPECT_TRUE(s["allowToFire"].get<bool>()) << s.dump();
        EXPECT_LT(s["timeRemainToAutoAttack"].get<double>(), countdown)
            << "a press under the fade restarted the countdown";
    }
    for (auto& ufo : s["ufos"]) EXPECT_EQ(ufo["state"], "LIVING") << s.dump();
    EXPECT_EQ(sim.query("log").dump().find("RS = "), std::string::npos);
}

TEST(FadeThatOpensALevel, TapsOnTheSaucersUnderItsFadeOutTakeNoShot) {
    SimProcess sim({"--seed", "4"});
    Json s = simtest::EnterLevel(sim, 1, 1, "NORMAL");
    ASSERT_TRUE(Playing(s));
    ASSERT_TRUE(Fading(s)) << "play starts while the fade still covers the field";
    TapEverySaucerAndExpectNothing(sim);
    // Once the field shows, the same saucers take shots again.
    s = simtest::StepUntil(
        sim, [](const Json& st) { return !Fading(st) && simtest::WrongAnswerOnField(st) >= 0; }, 5);
    ASSERT_EQ(sim.run("answer " + std::to_string(simtest::WrongAnswerOnField(s))), "");
    EXPECT_FALSE(sim.state()["allowToFire"].get<bool>());
}

TEST(FadeThatOpensALevel, ABossBoardUnderItsFadeOutTakesNoShotWhilePauseStaysLive) {
    SimProcess sim({"--seed", "1"});
    Json s = simtest::EnterLevel(sim, -1, 5, "EASY");
    s = simtest::PlayUntil(
        sim, simtest::RightAnswerOnField,
        [](const Json& st) { return !st["boss"].is_null() && Playing(st) && simtest::RightAnswerOnField(st) >= 0; },
        300);
    ASSERT_TRUE(Fading(s)) << "the boss's boards are up while the fade still covers them: " << s.dump();
    ASSERT_EQ(sim.run("answer " + std::to_string(simtest::RightAnswerOnField(s))), "");
    s = sim.state();
    EXPECT_TRUE(s["allowToFire"].get<bool>()) << s.dump();
    EXPECT_EQ(s["boss"]["health"], 13);

    ASSERT_EQ(sim.run("click popupInGame/btnPause"), "");
    s = sim.state();
    EXPECT_TRUE(simtest::Has(s["popups"], "popupPause"));
    EXPECT_EQ(s["timeScale"], 0);
    ASSERT_EQ(sim.run("click popupPause/btnContinue"), "");
    s = simtest::StepUntil(
        sim, [](const Json& st) { return !Fading(st) && simtest::RightAnswerOnField(st) >= 0; }, 10);
    ASSERT_EQ(sim.run("answer " + std::to_string(simtest::RightAnswerOnField(s))), "");
    EXPECT_FALSE(sim.state()["allowToFire"].get<bool>()) << "the boss's boards take shots once the fade is over";
}

}  // namespace
