// A practice round in the real game, in this process: the countdown ring stays hidden, a wrong
// answer shows its hint for two seconds, and the next attempt at that fact is marked as the one
// after a hint in the records.
#include <gtest/gtest.h>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "scene/countdown_ring.hpp"
#include "services/child_records.hpp"
#include "support/in_process_game.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
using corvane::Sumvale::Scene::CountdownRing;
using simtest::Json;
namespace Utils = corvane::Sumvale::Utils;

class PracticeRoundTest : public simtest::InProcessGameTest {
protected:
    // The next question once the shot lock is open on it, and a number on the field besides its answer.
    Json readyToAnswer() {
        Json s = state();
        for (int frame = 0; frame < 600; ++frame) {
            if (simtest::CanFire(s) && simtest::RightAnswerOnField(s) >= 0 && wrongOnField(s) >= 0) return s;
            run("step");
            s = state();
        }
        ADD_FAILURE() << "no question to answer";
        return s;
    }
    static int wrongOnField(const Json& s) {
        for (const Json& u : s["ufos"])
            if (u["state"] == "LIVING" && u["boardShown"] == true && u["holdingNumber"] != s["lastQuest"]["result"])
                return u["holdingNumber"].get<int>();
        return -1;
    }
};

TEST_F(PracticeRoundTest, AWrongAnswerShowsTheHintForTwoSecondsAndItsNextAttemptIsMarked) {
    run("click popupHome/btnPractice");
    run("click popupPractice/btnGrade1");
    Json s = readyToAnswer();
    EXPECT_LT(CountdownRing::SecondsLeft(), 0) << "practice has no countdown";
    const std::string missed = s["practice"]["fact"];
    run("answer " + std::to_string(wrongOnField(s)));
    auto* level = GameManager::Instance->levelManager;
    // The hint comes as the shot reaches the saucer, and stays two seconds.
    for (int frame = 0; frame < 120 && !level->HintShown(); ++frame) run("step");
    ASSERT_TRUE(level->HintShown());
    run("wait 1.9");
    EXPECT_TRUE(level->HintShown());
    EXPECT_EQ(state()["practice"]["fact"], missed) << "the missed question stays up under its hint";
    run("wait 0.15");
    EXPECT_FALSE(level->HintShown());
    // Right from here on, until the missed fact is back and answered.
    for (int answered = 1; answered < 8; ++answered) {
        s = readyToAnswer();
        run("answer " + std::to_string(simtest::RightAnswerOnField(s)));
        if (s["practice"]["fact"] == missed) break;
    }
    run("wait 1");
    const auto records = Utils::ChildRecords::Answers(Utils::ChildRecords::Current().id);
    int afterHint = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const bool again = records[i].question() == missed && i > 0;
        EXPECT_EQ(records[i].afterHint, again) << i << " " << records[i].question();
        if (again) {
            EXPECT_TRUE(records[i].right);
            ++afterHint;
        }
    }
    EXPECT_EQ(afterHint, 1);
}

}  // namespace
