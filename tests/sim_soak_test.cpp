// A bot plays many levels in one run, mixing right, wrong and no answers: every level
// must end, nothing may crash, and memory must not creep up from level to level.
#include <gtest/gtest.h>

#include <random>

#include "support/bot.hpp"

namespace {

using simtest::Json;
using simtest::SimProcess;

struct SoakResult {
    int levels = 0;
    int won = 0;
    int lost = 0;
};

// Plays `levels` levels over the grades, levels and modes; returns how they ended.
SoakResult Soak(SimProcess& sim, int levels, uint32_t seed, long& firstKiB, long& lastKiB) {
    std::mt19937 pick(seed);
    SoakResult result;
    const char* modes[] = {"EASY", "NORMAL", "HARD"};
    for (int i = 0; i < levels; ++i) {
        const int grade = -1 + static_cast<int>(pick() % 4);  // GRADE 3 has no playable level
        const int level = 1 + static_cast<int>(pick() % 15);
        const std::string mode = modes[pick() % 3];
        SCOPED_TRACE("level " + std::to_string(i) + ": grade " + std::to_string(grade) + " level " +
                     std::to_string(level) + " " + mode);
        Json s = simtest::EnterLevel(sim, grade, level, mode);
        if (s["gameState"] != "PLAYING") {
            ADD_FAILURE() << "the level did not start";
            return result;
        }
        // A child who is mostly right, sometimes wrong, sometimes busy elsewhere.
        s = simtest::PlayUntilEnd(
            sim,
            [&pick](const Json& st) {
                const unsigned roll = pick() % 100;
                if (roll < 3) return simtest::WrongAnswerOnField(st);
                if (roll < 25) return simtest::RightAnswerOnField(st);
                return -1;
            },
            15 * 60);
        const bool won = simtest::Has(s["popups"], "popupEndgameWin");
        const bool lost = simtest::Has(s["popups"], "popupEndgameLose");
        if (!won && !lost) {
            ADD_FAILURE() << "the level did not end within 15 minutes of game time: " << s.dump();
            return result;
        }
        ++result.levels;
        result.won += won;
        result.lost += lost;
        sim.send("wait 1");
        if (sim.run(std::string("click ") + (won ? "popupEndgameWin/btnHome" : "popupEndgameLose/btnHome")) != "") {
            ADD_FAILURE() << "no way home from the end screen";
            return result;
        }
        if (i == 0) firstKiB = sim.residentKiB();
        lastKiB = sim.residentKiB();
    }
    return result;
}

TEST(SimSoak, ThirtyMixedLevelsAllEndAndMemoryStaysFlat) {
    SimProcess sim({"--seed", "99"});
    long firstKiB = 0, lastKiB = 0;
    SoakResult result = Soak(sim, 30, 2024, firstKiB, lastKiB);
    EXPECT_EQ(result.levels, 30);
    EXPECT_GT(result.won, 0);
    ASSERT_GT(firstKiB, 0);
    EXPECT_LE(lastKiB, firstKiB * 11 / 10)
        << "after the first level " << firstKiB << " KiB, after the last " << lastKiB << " KiB";
    EXPECT_TRUE(sim.state().is_object()) << "the driver still answers";
    RecordProperty("won", result.won);
    RecordProperty("lost", result.lost);
    RecordProperty("firstKiB", static_cast<int>(firstKiB));
    RecordProperty("lastKiB", static_cast<int>(lastKiB));
    sim.send("quit");
    EXPECT_EQ(sim.finish(), 0);
}

}  // namespace
