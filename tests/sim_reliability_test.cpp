// Whatever a child taps and whenever they leave, a level keeps going to its end and a
// level left behind stays left: whole levels through the headless driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/main_thread_queue.hpp"
#include "engine/physics2d.hpp"
#include "engine/scene.hpp"
#include "gameplay/ufo.hpp"
#include "scene/game_app.hpp"
#include "support/bot.hpp"

namespace {

using simtest::Json;
using simtest::SimProcess;

bool Playing(const Json& s) { return s["gameState"] == "PLAYING"; }

// Steps until the lock is open and a saucer matches `wanted`; that saucer, or null.
template <class Wanted>
Json StepUntilSaucer(SimProcess& sim, Wanted wanted, double seconds) {
    Json found;
    simtest::StepUntil(
        sim,
        [&](const Json& st) {
            if (!st["allowToFire"].get<bool>()) return false;
            for (auto& ufo : st["ufos"])
                if (wanted(ufo)) {
                    found = ufo;
                    return true;
                }
            return false;
        },
        seconds);
    return found;
}

// Answers right as soon as the lock opens until `done(state)`.
template <class Done>
Json AnswerRightUntil(SimProcess& sim, Done done, double gameSeconds) {
    return simtest::PlayUntil(sim, simtest::RightAnswerOnField, done, gameSeconds);
}

TEST(SimReliability, TappingASaucerOnItsWayOffLeavesTheShotLockOpen) {
    SimProcess sim({"--seed", "5"});
    Json s = simtest::EnterLevel(sim, 1, 1, "HARD");
    ASSERT_TRUE(Playing(s));
    // Nobody touches the screen: a saucer attacks; once its alien is done the lock opens
    // while the saucer is still flying off.
    const Json attacker = StepUntilSaucer(
        sim, [](const Json& ufo) { return ufo["state"] == "DEATH" && ufo["active"].get<bool>(); }, 30);
    ASSERT_FALSE(attacker.is_null()) << sim.state().dump();
    sim.send("tap " + attacker["x"].dump() + " " + attacker["y"].dump());
    s = sim.state();
    EXPECT_TRUE(s["allowToFire"].get<bool>()) << "a saucer already on its way takes no second shot";
    // The level still takes answers: the next right one is shot down.
    const int killsBefore = s["killedEnemiesCount"].get<int>();
    s = AnswerRightUntil(
        sim, [&](const Json& st) { return st["killedEnemiesCount"].get<int>() > killsBefore; }, 30);
    EXPECT_GT(s["killedEnemiesCount"].get<int>(), killsBefore) << s.dump();
}

TEST(SimReliability, EveryRightBoardTapInABossFightCounts) {
    SimProcess sim({"--seed", "1"});
    Json s = simtest::EnterLevel(sim, -1, 5, "EASY");
    s = AnswerRightUntil(
        sim, [](const Json& st) { return !st["boss"].is_null() && Playing(st); }, 300);
    ASSERT_FALSE(s["boss"].is_null()) << s.dump();
    ASSERT_EQ(s["boss"]["health"], 13);
    // Boards come and go on the slots; each one with the answer is tapped as soon as it
    // shows, and each such tap must hit.
    int rightTaps = 0;
    for (int frame = 0; frame < 300 * 60 && !simtest::LevelOver(s); ++frame) {
        const int number = simtest::CanFire(s) ? simtest::RightAnswerOnField(s) : -1;
        if (number >= 0 && sim.run("answer " + std::to_string(number)).empty()) {
            s = sim.state();
            ++rightTaps;
            ASSERT_FALSE(s["allowToFire"].get<bool>()) << "right tap " << rightTaps << " did nothing: " << s.dump();
            continue;
        }
        sim.send("step");
        s = sim.state();
    }
    EXPECT_TRUE(simtest::Has(s["popups"], "popupEndgameWin")) << s.dump();
    EXPECT_EQ(rightTaps, 13);
}

// Level 5 up to the last kill of its normal stage, then home through the pause screen a
// while later: nothing of the level may come back.
class HomeDuringHandOver : public testing::TestWithParam<double> {};

TEST_P(HomeDuringHandOver, StaysHomeAndTheNextLevelStarts) {
    SimProcess sim({"--seed", "3"});
    Json s = simtest::EnterLevel(sim, -1, 5, "EASY");
    s = AnswerRightUntil(
        sim, [](const Json& st) { return st["killedEnemiesCount"] == 14; }, 300);
    ASSERT_EQ(s["killedEnemiesCount"], 14);
    sim.send("wait " + std::to_string(GetParam()));
    ASSERT_EQ(sim.run("click popupInGame/btnPause"), "");
    ASSERT_EQ(sim.run("click popupPause/btnHome"), "");
    for (double seconds : {3.0, 30.0}) {
        sim.send("wait " + std::to_string(seconds));
        s = sim.state();
        EXPECT_EQ(s["gameState"], "STOP");
        EXPECT_EQ(s["popups"], Json::array({"popupHome"}));
        EXPECT_NE(s["music"]["clip"], "BG_SOUND_INGAME");
        EXPECT_FALSE(s["fading"]["active"].get<bool>());
    }
    // And the way back in still works.
    s = simtest::EnterLevel(sim, -1, 1, "EASY");
    EXPECT_TRUE(Playing(s)) << s.dump();
    EXPECT_FALSE(s["isFightingWithBoss"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(SecondsAfterTheLastKill, HomeDuringHandOver, testing::Values(0.1, 0.6, 0.9, 1.2, 2.5),
                         [](const testing::TestParamInfo<double>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param * 10)) + "Tenths";
                         });

TEST(SimReliability, AnUnreadablePreferenceFileIsReportedInTheLog) {
    simtest::TempDir data;
    {
        std::ofstream bad(data.path() + "/prefs.txt", std::ios::binary);
        bad << "\x01\x02 this is not a preference file\n";
    }
    SimProcess sim({"--data-dir", data.path()});
    bool told = false;
    for (auto& line : sim.query("log"))
        if (line["level"] == "error" && line["text"].get<std::string>().find("prefs.txt.corrupt-") != std::string::npos)
            told = true;
    EXPECT_TRUE(told) << "the file kept aside is named in the log";
    sim.send("quit");
    EXPECT_EQ(sim.finish(), 0);
}

TEST(SimReliability, ASaucerTappedBeforeItsBoardUnfoldsNeverPutsUpANumber) {
    SimProcess sim({"--seed", "4"});
    Json s = simtest::EnterLevel(sim, 1, 1, "EASY");
    ASSERT_TRUE(Playing(s));
    // The first saucer to arrive after the opening field is tapped while its board is out of sight.
    const Json arriving = StepUntilSaucer(
        sim,
        [](const Json& ufo) {
            return ufo["state"] == "LIVING" && ufo["active"].get<bool>() && !ufo["boardShown"].get<bool>();
        },
        20);
    ASSERT_FALSE(arriving.is_null()) << sim.state().dump();
    sim.send("tap " + arriving["x"].dump() + " " + arriving["y"].dump());
    for (int frame = 0; frame < 3 * 60; ++frame) {
        s = sim.state();
        for (auto& ufo : s["ufos"]) {
            if (ufo["slot"] == arriving["slot"] && ufo["state"] == "DEATH") {
                ASSERT_FALSE(ufo["boardShown"].get<bool>()) << "an answered saucer unfolded its board: " << s.dump();
            }
        }
        sim.send("step");
    }
}

TEST(SimReliability, PauseInTheFrameALevelEndsLeavesTheEndScreenWorking) {
    // A first run finds the frame the win screen appears in; a second, the same to that point,
    // presses pause just then.
    auto playToTheLastKill = [](SimProcess& sim) {
        simtest::EnterLevel(sim, 1, 1, "EASY");
        return AnswerRightUntil(
            sim, [](const Json& st) { return st["gameState"] == "STOP"; }, 300);
    };
    int framesToWin = 0;
    {
        SimProcess sim({"--seed", "8"});
        ASSERT_EQ(playToTheLastKill(sim)["gameState"], "STOP");
        Json s = sim.state();
        for (; !simtest::Has(s["popups"], "popupEndgameWin") && framesToWin < 120; ++framesToWin) {
            sim.send("step");
            s = sim.state();
        }
        ASSERT_LT(framesToWin, 120);
    }
    for (int early : {1, 2}) {
        SimProcess sim({"--seed", "8"});
        ASSERT_EQ(playToTheLastKill(sim)["gameState"], "STOP");
        sim.send("step " + std::to_string(framesToWin - early));
        sim.run("click popupInGame/btnPause");
        sim.send("wait 1");
        Json s = sim.state();
        EXPECT_TRUE(simtest::Has(s["popups"], "popupEndgameWin")) << early << ": " << s.dump();
        EXPECT_FALSE(simtest::Has(s["popups"], "popupPause")) << early;
        EXPECT_EQ(s["timeScale"], 1) << early;
        ASSERT_EQ(sim.run("click popupEndgameWin/btnContinue"), "");
        s = simtest::StepUntil(sim, Playing, 5);
        EXPECT_TRUE(Playing(s)) << "the next level starts: " << s.dump();
        EXPECT_EQ(s["level"], 2);
    }
}

// Clicks `name` as soon as it shows and takes presses.
void ClickWhenShown(SimProcess& sim, const std::string& name) {
    simtest::StepUntil(
        sim,
        [&](const Json& st) {
            for (auto& b : st["buttons"])
                if (b["name"] == name && b["interactable"].get<bool>()) return true;
            return false;
        },
        5);
    ASSERT_EQ(sim.run("click " + name), "") << name;
}

// The living saucers of one slot, most of any slot.
int MostLivingSaucersInASlot(const Json& s) {
    std::map<int, int> living;
    int most = 0;
    for (auto& ufo : s["ufos"])
        if (ufo["active"].get<bool>() && ufo["state"] == "LIVING" && !ufo["slot"].is_null())
            most = std::max(most, ++living[ufo["slot"].get<int>()]);
    return most;
}

// A saucer sent against a landmark (by the countdown, or answered wrong), and the child
// leaves and is back in a level before its attack is over: the new level's slots stay the
// new saucers' own, one saucer each.
class LeftMidAttack : public ::testing::TestWithParam<bool> {};

TEST_P(LeftMidAttack, TheNextLevelNeverHasTwoSaucersInOneSlot) {
    const bool answeredWrong = GetParam();
    SimProcess sim({"--seed", "1"});
    Json s = simtest::EnterLevel(sim, 1, 1, "HARD");
    if (answeredWrong) {
        s = simtest::StepUntil(
            sim, [](const Json& st) { return simtest::CanFire(st) && simtest::WrongAnswerOnField(st) >= 0; }, 10);
        ASSERT_EQ(sim.run("answer " + std::to_string(simtest::WrongAnswerOnField(s))), "");
    } else {
        s = simtest::StepUntil(
            sim, [](const Json& st) { return Playing(st) && !st["allowToFire"].get<bool>(); }, 10);
        ASSERT_FALSE(s["allowToFire"].get<bool>()) << "the countdown sent no saucer";
    }
    for (const char* button :
         {"popupInGame/btnPause", "popupPause/btnHome", "popupHome/btnPlay", "popupSelectingGrade/btnGrade1",
          "popupSelectingLevel/btnLevel1", "popupSelectMode/btnHard"})
        ClickWhenShown(sim, button);
    s = simtest::StepUntil(sim, Playing, 5);
    ASSERT_TRUE(Playing(s));
    for (int frame = 0; frame < 5 * 60; ++frame) {
        sim.send("step");
        s = sim.state();
        ASSERT_LE(MostLivingSaucersInASlot(s), 1) << "frame " << frame << " of the new level: " << s["ufos"].dump();
    }
}

INSTANTIATE_TEST_SUITE_P(SimReliability, LeftMidAttack, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AnsweredWrong" : "SentByTheCountdown"; });

// The real saucer templates, straight from the game's scene.
TEST(SaucerTemplate, AShotInFlightCannotMeetASaucerBeforeItsSetUp) {
    simtest::TempDir data;
    corvane::Sumvale::Scene::GameOptions options;
    options.dataDirectory = data.path();
    corvane::Sumvale::Scene::GameApp app(options);
    app.world().setDrawingEnabled(false);
    app.start();
    for (int i = 0; i < 200 && !corvane::Sumvale::Core::GameManager::Instance; ++i) {
        app.world().mainThread().waitIdle();  // the game scene is built off the main thread
        app.frame(1.0f / 60);
    }
    auto* game = corvane::Sumvale::Core::GameManager::Instance;
    ASSERT_TRUE(game && game->levelManager);
    for (const auto* made : {&game->levelManager->ufoToSpawn1, &game->levelManager->ufoToSpawn2}) {
        engine::Node& node = game->levelManager->scene().instantiate(*made, {0, 4, 0});
        auto* ufo = node.getComponent<corvane::Sumvale::GamePlay::Ufo>();
        ASSERT_NE(ufo, nullptr);
        ASSERT_TRUE(ufo->wrongCol2d && ufo->hitCol2d);
        EXPECT_FALSE(ufo->wrongCol2d->enabled()) << "the wrong collider is on before the first frame";
        EXPECT_FALSE(ufo->hitCol2d->enabled()) << "the hit collider is on before the first frame";
    }
}

}  // namespace
