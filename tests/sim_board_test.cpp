// What the in-game board tells a child while a level is played through the driver.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gameplay/alien.hpp"
#include "support/bot.hpp"

namespace {

using simtest::Json;
using simtest::SimProcess;
namespace GamePlay = corvane::Sumvale::GamePlay;

// The landmark counter, watched every frame, reads the landmarks still standing. A
// landmark stands until its wreck shows, Alien::kWreckAt after its attack starts; the
// driver reports it DEATH from the start, so the one under attack may still be counted.
class LandmarkWatch {
public:
    bool check(const Json& s) {
        const double now = s["time"].get<double>();
        int living = 0, underAttack = 0;
        for (size_t i = 0; i < s["wonders"].size(); ++i) {
            if (s["wonders"][i]["state"] == "LIVING") {
                ++living;
                attackedAt_.erase(i);
                continue;
            }
            const double since = now - attackedAt_.try_emplace(i, now).first->second;
            if (since < GamePlay::Alien::kWreckAt + kOneFrame) ++underAttack;
        }
        const std::string counter = s["texts"]["remainWonderText"];
        const int shown = std::stoi(counter);
        EXPECT_GE(shown, living) << "at " << now << " s";
        EXPECT_LE(shown, living + underAttack) << "at " << now << " s";
        return shown >= living && shown <= living + underAttack;
    }

private:
    static constexpr double kOneFrame = 1.5 / 60;
    std::map<size_t, double> attackedAt_;
};

// Steps on a second after the end screen, still watching, and returns the last state.
Json WatchAfterTheEnd(SimProcess& sim, LandmarkWatch& watch) {
    Json s;
    for (int frame = 0; frame < 60; ++frame) {
        sim.send("step");
        s = sim.state();
        if (!watch.check(s)) break;
    }
    return s;
}

TEST(SimBoard, LandmarkCounterFallsWithEachWreckOfALevelLostByDoingNothing) {
    SimProcess sim({"--seed", "5"});
    simtest::EnterLevel(sim, -1, 1, "HARD");
    LandmarkWatch watch;
    Json s = simtest::StepUntil(sim, [&](const Json& st) { return !watch.check(st) || simtest::LevelOver(st); }, 400);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameLose")) << s.dump();
    s = WatchAfterTheEnd(sim, watch);
    EXPECT_EQ(s["texts"]["remainWonderText"], "0/5");
}

TEST(SimBoard, LandmarkCounterFallsWithEachWreckOfABossStage) {
    SimProcess sim({"--seed", "9"});
    simtest::EnterLevel(sim, 0, 5, "HARD");
    LandmarkWatch watch;
    // Two wrong answers carry two wrecks into the boss stage; there every answer is wrong.
    int wrongInNormalStage = 2;
    const auto choose = [&](const Json& st) {
        if (st["isFightingWithBoss"].get<bool>()) return simtest::WrongAnswerOnField(st);
        if (wrongInNormalStage == 0) return simtest::RightAnswerOnField(st);
        const int wrong = simtest::WrongAnswerOnField(st);
        if (wrong >= 0) --wrongInNormalStage;
        return wrong;
    };
    bool sawBoss = false;
    Json s = simtest::PlayUntil(
        sim, choose,
        [&](const Json& st) {
            sawBoss = sawBoss || !st["boss"].is_null();
            return !watch.check(st) || simtest::LevelOver(st);
        },
        900);
    EXPECT_TRUE(sawBoss);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameLose")) << s.dump();
    s = WatchAfterTheEnd(sim, watch);
    EXPECT_EQ(s["texts"]["remainWonderText"], "0/5");
}

}  // namespace
