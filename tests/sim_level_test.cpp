// Whole levels played through the headless driver by scripted bots.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/bot.hpp"

namespace {

using simtest::Json;
using simtest::SimProcess;
using simtest::TempDir;

// Both players are handed to PlayUntilEnd, which plays on their behalf from the number they pick
// out of the state. Elsewhere the tests take a negative number to mean that the field has nothing
// to answer with yet.
int Perfect(const Json& s) { return simtest::RightAnswerOnField(s); }
int AlwaysWrong(const Json& s) { return simtest::WrongAnswerOnField(s); }

TEST(SimLevel, PerfectPlayWinsLevelOneAtSixKillsAndUnlocksLevelTwo) {
    TempDir data;
    SimProcess sim({"--seed", "7", "--data-dir", data.path()});
    Json s = simtest::EnterLevel(sim, 1, 1);
    ASSERT_EQ(s["gameState"], "PLAYING");
    EXPECT_EQ(s["texts"]["remainWonderText"], "5/5");
    s = simtest::PlayUntilEnd(sim, Perfect, 600);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameWin")) << s.dump();
    EXPECT_EQ(s["killedEnemiesCount"], 6);
    EXPECT_EQ(s["gameState"], "STOP");
    EXPECT_EQ(sim.query("prefs")["LEVEL_UNLOCKED_1_2"], 1);
    EXPECT_EQ(sim.finish(), 0);
}

TEST(SimLevel, ShotsSoundAsTheyHappen) {
    SimProcess sim({"--seed", "7"});
    Json s = simtest::EnterLevel(sim, 1, 1);
    s = simtest::StepUntil(
        sim, [](const Json& st) { return simtest::RightAnswerOnField(st) >= 0; }, 30);
    // The result is dropped on purpose: what counts below is the next query, made three seconds
    // after the answer has been sent.
    sim.query("sounds");
    ASSERT_EQ(sim.run("answer " + std::to_string(simtest::RightAnswerOnField(s))), "");
    sim.send("wait 3");
    std::map<std::string, float> heard;
    // The map is keyed by name, so a sound heard twice keeps only its last volume. The count of
    // happy sounds below is therefore a count of different ANSWER_TRUE_ names, and 1 means a
    // single variant was picked for the shot.
    for (auto& entry : sim.query("sounds")) heard[entry["sound"]] = entry["volume"].get<float>();
    EXPECT_TRUE(heard.count("ROCKET_FIRE"));
    EXPECT_TRUE(heard.count("ENEMY_SCARE"));
    ASSERT_TRUE(heard.count("SMALL_BOMB"));
    EXPECT_FLOAT_EQ(heard["SMALL_BOMB"], 0.1f);
    int happy = 0;
    for (auto& [name, volume] : heard) happy += name.rfind("ANSWER_TRUE_", 0) == 0;
    EXPECT_EQ(happy, 1);
}

TEST(SimLevel, WrongAnswersLoseTheLevelHalfASecondAfterTheLastAttack) {
    SimProcess sim({"--seed", "3"});
    simtest::EnterLevel(sim, 0, 2, "EASY");
    Json s = simtest::PlayUntilEnd(sim, AlwaysWrong, 900);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameLose")) << s.dump();
    for (auto& wonder : s["wonders"]) EXPECT_EQ(wonder["state"], "DEATH");
    EXPECT_FALSE(simtest::Has(s["popups"], "popupEndgameWin"));
    EXPECT_EQ(sim.query("prefs").count("LEVEL_UNLOCKED_0_3"), 0u) << "a loss writes nothing";
}

TEST(SimLevel, LoseScreenWaitsTheLevelPauseAfterTheLastWonderFalls) {
    SimProcess sim({"--seed", "5"});
    simtest::EnterLevel(sim, -1, 1, "HARD");
    // Nobody touches the screen: the saucers wreck every wonder on their own.
    Json s = simtest::StepUntil(
        sim, [](const Json& st) { return st["gameState"] == "STOP"; }, 400, 1);
    ASSERT_EQ(s["gameState"], "STOP");
    // The moment the level is decided is the first state seen with STOP. The end screen must not
    // be up yet at that point, or the pause measured below would mean nothing.
    const double decidedAt = s["time"].get<double>();
    EXPECT_FALSE(simtest::Has(s["popups"], "popupEndgameLose"));
    s = simtest::WaitForPopup(sim, "popupEndgameLose", 2);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameLose"));
    // Both times are read at whole frames, so they may be a frame out. At 60 frames a second the
    // tolerance is 0.025 s, which lets one frame (0.017 s) through but not two (0.033 s).
    EXPECT_NEAR(s["time"].get<double>() - decidedAt, 0.5, 1.5 / 60);
}

TEST(SimLevel, HardModeWithoutTouchesAttacksAfterSevenSeconds) {
    SimProcess sim({"--seed", "11"});
    Json s = simtest::EnterLevel(sim, 1, 3, "HARD");
    EXPECT_EQ(s["timeDistanceAutoAttack"], 7);
    const double start = s["time"].get<double>();
    // The lock closing is the sign that the attack has begun, since nothing in this test touches
    // the screen and so no shot of the player's can close it.
    s = simtest::StepUntil(
        sim, [](const Json& st) { return !st["allowToFire"].get<bool>(); }, 20);
    ASSERT_FALSE(s["allowToFire"].get<bool>());
    EXPECT_NEAR(s["time"].get<double>() - start, 7.0, 1.5 / 60);
}

TEST(SimLevel, PressOnEmptySkyRestartsTheCountdown) {
    SimProcess sim({"--seed", "2"});
    simtest::EnterLevel(sim, 1, 1, "HARD");
    sim.send("wait 5");
    Json before = sim.state();
    // Hard counts down from 7 s, so five seconds of waiting leave about 2. The tap must then bring
    // it back above 6.9, which leaves 0.1 s for the frames that the command itself runs.
    EXPECT_LT(before["timeRemainToAutoAttack"].get<double>(), 3);
    EXPECT_EQ(sim.run("tap 0 -4.5"), "");  // below the landmarks: nothing to hit
    Json after = sim.state();
    EXPECT_GT(after["timeRemainToAutoAttack"].get<double>(), 6.9);
}

TEST(SimLevel, PauseFreezesCountdownSpawningAndTimelines) {
    SimProcess sim({"--seed", "4"});
    simtest::EnterLevel(sim, 1, 2, "NORMAL");
    sim.send("wait 2");
    ASSERT_EQ(sim.run("click popupInGame/btnPause"), "");
    Json paused = sim.state();
    EXPECT_EQ(paused["timeScale"], 0);
    ASSERT_TRUE(simtest::Has(paused["popups"], "popupPause"));
    sim.send("wait 20");
    // The wait still runs while the game's own time stands still, so the countdown, the saucers
    // and the clock are compared for exact equality, with no tolerance.
    Json later = sim.state();
    EXPECT_EQ(later["timeRemainToAutoAttack"], paused["timeRemainToAutoAttack"]);
    EXPECT_EQ(later["ufos"], paused["ufos"]);
    EXPECT_EQ(later["time"], paused["time"]);
    ASSERT_EQ(sim.run("click popupPause/btnContinue"), "");
    // Time need not run again in the very frame of the click, so up to 2 s are allowed. The value
    // is checked once more afterwards, so that running out of time shows up as a failure.
    Json resumed = simtest::StepUntil(
        sim, [](const Json& st) { return st["timeScale"] == 1; }, 2);
    EXPECT_EQ(resumed["timeScale"], 1);
    sim.send("wait 1");
    EXPECT_LT(sim.state()["timeRemainToAutoAttack"].get<double>(), paused["timeRemainToAutoAttack"].get<double>());
}

TEST(SimLevel, LevelFiveGoesOnToItsBossAndIsWonWhenTheBossFalls) {
    TempDir data;
    SimProcess sim({"--seed", "9", "--data-dir", data.path()});
    simtest::EnterLevel(sim, 0, 5, "EASY");
    // The normal stage: a perfect player's 14 kills bring the boss.
    Json s;
    s = simtest::StepUntil(
        sim,
        [&](const Json& st) {
            // The flag alone is not enough, because the assertions that follow read the boss
            // itself. Until both are there the predicate also plays: it answers whenever it can
            // and returns false to keep the steps going.
            if (st["isFightingWithBoss"].get<bool>() && !st["boss"].is_null()) return true;
            int n = simtest::RightAnswerOnField(st);
            if (simtest::CanFire(st) && n >= 0) sim.run("answer " + std::to_string(n));
            return false;
        },
        900);
    ASSERT_FALSE(s["boss"].is_null()) << s.dump();
    EXPECT_EQ(s["boss"]["health"], 13);
    EXPECT_FLOAT_EQ(s["boss"]["healthBarScaleX"].get<float>(), 1.1f);

    s = simtest::StepUntil(
        sim, [](const Json& st) { return simtest::RightAnswerOnField(st) >= 0 && simtest::CanFire(st); }, 30);
    ASSERT_EQ(sim.run("answer " + std::to_string(simtest::RightAnswerOnField(s))), "");
    s = simtest::StepUntil(
        sim, [](const Json& st) { return st["boss"]["health"] != 13; }, 10);
    EXPECT_EQ(s["boss"]["health"], 12);
    // Health drops first, and the bar is measured only when the lock has reopened. One hit of 13
    // leaves 12, so the full width of 1.1 becomes 1.1 * 12 / 13, about 1.0154.
    s = simtest::StepUntil(
        sim, [](const Json& st) { return st["allowToFire"].get<bool>(); }, 10);
    EXPECT_NEAR(s["boss"]["healthBarScaleX"].get<double>(), 1.1 * 12 / 13, 1e-4);

    s = simtest::PlayUntilEnd(sim, Perfect, 900);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameWin")) << s.dump();
    EXPECT_EQ(sim.query("prefs")["LEVEL_UNLOCKED_0_6"], 1);
}

TEST(SimLevel, LeavingDuringTheLevelPauseShowsNoEndScreenOverHome) {
    TempDir data;
    SimProcess sim({"--seed", "7", "--data-dir", data.path()});
    simtest::EnterLevel(sim, 1, 1);
    // Right answers up to the sixth kill, which decides the level and starts the 0.5 s pause.
    Json s = simtest::StepUntil(
        sim,
        [&sim](const Json& st) {
            // Stopping at the first STOP leaves the test inside the pause, before any end screen.
            // PlayUntilEnd would not do here, as the other tests find the end screen already up
            // when it returns.
            if (st["gameState"] == "STOP") return true;
            int n = simtest::RightAnswerOnField(st);
            if (st["allowToFire"].get<bool>() && n >= 0) sim.run("answer " + std::to_string(n));
            return false;
        },
        300);
    ASSERT_EQ(s["killedEnemiesCount"], 6);
    ASSERT_EQ(sim.run("click popupInGame/btnPause"), "");
    ASSERT_EQ(sim.run("click popupPause/btnHome"), "");
    // Three seconds go well past the half-second pause, so an end screen still on its way would
    // have appeared by now. The exact list below allows Home and nothing over it.
    sim.send("wait 3");
    s = sim.state();
    EXPECT_EQ(s["popups"], Json({"popupHome"}));
    EXPECT_EQ(sim.query("prefs").count("LEVEL_UNLOCKED_1_2"), 0u) << "a level left unfinished unlocks nothing";
}

TEST(SimLevel, SameSeedAndCommandsGiveTheSameRun) {
    // Each call starts a process of its own, so nothing carries over but the seed and the
    // commands. The whole state is compared as text, which makes any field that differs fail the
    // test.
    auto run = [] {
        SimProcess sim({"--seed", "21"});
        simtest::EnterLevel(sim, 2, 4, "NORMAL");
        simtest::PlayUntilEnd(sim, Perfect, 20);
        return sim.state();
    };
    EXPECT_EQ(run().dump(), run().dump());
}

}  // namespace
