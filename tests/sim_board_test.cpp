// What the in-game board tells a child while a level is played through the driver.
#include <gtest/gtest.h>

#include <functional>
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
    Json s = simtest::StepUntil(
        sim, [&](const Json& st) { return !watch.check(st) || simtest::LevelOver(st); }, 400);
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

// Once a level is decided no saucer can answer a question, so none shows until the next
// stage shows its first.
struct DecidedRow {
    const char* name;
    const char* seed;
    int grade, level;
    const char* mode;
    bool answers;  // right answers as soon as the lock opens, else no touch at all
    std::function<bool(const Json&)> decided, done;
    bool nextStageAsks;  // whether `done` is the next stage under way
};

TEST(SimBoard, QuestionIsHiddenFromTheMomentALevelIsDecided) {
    const auto stopped = [](const Json& s) { return s["gameState"] == "STOP"; };
    const auto bossShown = [](const Json& s) { return !s["boss"].is_null(); };
    const std::vector<DecidedRow> rows{
        {"won", "7", 1, 1, "NORMAL", true, stopped, simtest::LevelOver, false},
        {"lost", "5", -1, 1, "HARD", false, stopped, simtest::LevelOver, false},
        {"boss ahead", "9", 0, 5, "EASY", true, [](const Json& s) { return s["isFightingWithBoss"].get<bool>(); },
         bossShown, true},
        {"boss beaten", "9", 0, 5, "EASY", true,
         [=](const Json& s) { return bossShown(s) && s["boss"]["health"] == 0; }, simtest::LevelOver, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SimProcess sim({"--seed", row.seed});
        simtest::EnterLevel(sim, row.grade, row.level, row.mode);
        int shownWhileDecided = 0;
        const auto choose = [&](const Json& s) { return row.answers ? simtest::RightAnswerOnField(s) : -1; };
        Json s = simtest::PlayUntil(
            sim, choose,
            [&](const Json& st) {
                if (row.done(st)) return true;
                if (row.decided(st) && st["texts"]["questText"] != "") ++shownWhileDecided;
                return false;
            },
            900);
        ASSERT_TRUE(row.done(s)) << s.dump();
        EXPECT_EQ(shownWhileDecided, 0);
        EXPECT_EQ(s["texts"]["questText"] != "", row.nextStageAsks);
    }
}

}  // namespace
