// However a child taps, one shot or one attack costs at most one landmark: played through
// the driver with taps on every slot, taps while new saucers come into the shot's path,
// wrong boards in a boss stage, and nobody touching at all.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/bot.hpp"

namespace {

using simtest::Json;
using simtest::SimProcess;

// Every shot and every attack shuts the lock until it has played out, and a landmark
// falls only while the lock is shut: so each time the lock shuts, at most one may fall
// before it shuts again.
class ShotCost {
public:
    void see(const Json& s) {
        int lost = 0;
        for (auto& wonder : s["wonders"]) lost += wonder["state"] == "DEATH";
        const bool locked = !s["allowToFire"].get<bool>();
        if (locked && !locked_) {
            ++locks;
            lostBefore_ = lastLost_;
        }
        if (!locked) {
            EXPECT_EQ(lost, lastLost_) << "a landmark fell with the lock open at " << s["time"];
        }
        EXPECT_LE(lost - lostBefore_, 1) << "one lock cost two landmarks at " << s["time"];
        locked_ = locked;
        lastLost_ = lost;
    }
    int locks = 0;

private:
    bool locked_ = false;
    int lostBefore_ = 0;
    int lastLost_ = 0;
};

// The slot a player taps at, given the state and the taps so far; -1 for none this frame.
using Tapper = int (*)(const Json& s, int taps);

bool FrontSlotFilling(const Json& s) {
    for (int slot : {3, 4})
        if (!s["slots"][slot]["hasOneUfoOnThisPos"].get<bool>()) return true;
    for (auto& ufo : s["ufos"])
        if (ufo["state"] == "LIVING" && !ufo["boardShown"].get<bool>()) return true;
    return false;
}

struct CostRow {
    const char* name;
    int seed;  // the first; each level after takes the next
    int grade, level;
    const char* mode;
    Tapper slotToTap;
    bool answerRightInTheNormalStage;  // as a perfect player, to reach the boss
    bool wrongBoards;                  // in a boss stage
    friend std::ostream& operator<<(std::ostream& out, const CostRow& row) { return out << row.name; }
};

int EverySlotInTurn(const Json&, int taps) { return taps % 5; }
// The back row's outer shots fly past the front row's slots.
int BackRowWhileTheFrontFills(const Json& s, int taps) { return FrontSlotFilling(s) ? (taps % 2) * 2 : -1; }
int NoTaps(const Json&, int) { return -1; }

// Plays one level to its end screen; returns how many times its lock shut.
int PlayOneLevel(const CostRow& row, int seed) {
    SimProcess sim({"--seed", std::to_string(seed)});
    simtest::EnterLevel(sim, row.grade, row.level, row.mode);
    ShotCost cost;
    int taps = 0;
    Json s = sim.state();
    for (int frame = 0; frame < 900 * 60 && !simtest::LevelOver(s); ++frame) {
        cost.see(s);
        if (::testing::Test::HasFailure()) return cost.locks;
        std::string command = "step";
        if (s["gameState"] == "PLAYING" && s["allowToFire"].get<bool>() && !s["fading"]["active"].get<bool>()) {
            const bool boss = s["isFightingWithBoss"].get<bool>();
            const int right = simtest::RightAnswerOnField(s), wrong = simtest::WrongAnswerOnField(s);
            const int slot = row.slotToTap(s, taps);
            if (!boss && row.answerRightInTheNormalStage && right >= 0) {
                command = "answer " + std::to_string(right);
            } else if (boss && row.wrongBoards && wrong >= 0) {
                command = "answer " + std::to_string(wrong);
            } else if (!boss && slot >= 0) {
                const Json& at = s["slots"][slot];
                command = "tap " + at["x"].dump() + " " + at["y"].dump();
            }
        }
        if (command != "step") ++taps;
        EXPECT_EQ(sim.run(command), "") << command;
        s = sim.state();
    }
    EXPECT_TRUE(simtest::LevelOver(s)) << s.dump();
    return cost.locks;
}

class SimShotCost : public ::testing::TestWithParam<CostRow> {};

TEST_P(SimShotCost, EachShotOrAttackCostsAtMostOneLandmark) {
    const CostRow& row = GetParam();
    constexpr int kEnoughLocks = 24;
    int locks = 0;
    for (int seed = row.seed; locks < kEnoughLocks && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        locks += PlayOneLevel(row, seed);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, SimShotCost,
                         ::testing::Values(CostRow{"EverySlotInTurn", 1, 1, 1, "NORMAL", EverySlotInTurn, false, false},
                                           CostRow{"BackRowWhileTheFrontFills", 4, 0, 2, "HARD",
                                                   BackRowWhileTheFrontFills, false, false},
                                           CostRow{"NobodyTouches", 5, -1, 1, "HARD", NoTaps, false, false},
                                           CostRow{"BossWrongBoards", 9, 0, 5, "EASY", NoTaps, true, true},
                                           CostRow{"BossNobodyTouches", 9, 0, 5, "HARD", NoTaps, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
