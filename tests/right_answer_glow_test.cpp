// After a wrong answer the number that was right glows a moment on its saucer or board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/ui.hpp"
#include "gameplay/fx_manager.hpp"
#include "gameplay/ufo.hpp"
#include "support/bot.hpp"
#include "support/in_process_game.hpp"

namespace {

using simtest::Json;
namespace Core = corvane::Sumvale::Core;
namespace GamePlay = corvane::Sumvale::GamePlay;

struct MissRow {
    const char* name;
    int seed, grade, level;
    const char* mode;
    // What the player taps; its first wrong number is the miss looked at.
    int (*choose)(const Json&);
};

// A tap now takes a shot: the level live, the lock open and no fade over the field.
bool Fireable(const Json& s) {
    return s["gameState"] == "PLAYING" && s["allowToFire"].get<bool>() && !s["fading"]["active"].get<bool>();
}

class RightAnswerGlowTest : public simtest::InProcessGameTest, public ::testing::WithParamInterface<MissRow> {
protected:
    // The numbers on the field that have a glow hanging on them.
    std::vector<std::string> glowing() {
        std::vector<engine::Text*> numbers;
        Core::LevelManager* level = Core::GameManager::Instance->levelManager;
        for (auto& handle : level->ufoList)
            if (GamePlay::Ufo* ufo = handle.get()) numbers.push_back(ufo->answerText);
        for (auto& slot : level->ufoStartPosList) numbers.push_back(slot->text);
        std::vector<std::string> lit;
        for (engine::Text* number : numbers)
            for (size_t i = 0; number && i < number->node().childCount(); ++i)
                if (engine::Node* child = number->node().child(i);
                    child->name() == "RightAnswerGlow" && child->activeInHierarchy())
                    lit.push_back(number->text);
        return lit;
    }

    // The number node a tap on `number` lands on, picked as the driver picks it.
    static engine::Node* numberNode(int number) {
        Core::LevelManager* level = Core::GameManager::Instance->levelManager;
        if (level->IsFightingWithBoss()) {
            for (auto& slot : level->ufoStartPosList)
                if (slot->text->node().activeInHierarchy() && slot->text->text == std::to_string(number))
                    return &slot->text->node();
            return nullptr;
        }
        for (auto& handle : level->ufoList) {
            GamePlay::Ufo* ufo = handle.get();
            if (ufo && ufo->node().activeInHierarchy() && ufo->state == LevelObjectState::LIVING &&
                ufo->answerText->node().activeInHierarchy() && ufo->holdingNumber == number)
                return &ufo->answerText->node();
        }
        return nullptr;
    }

    // Plays with `choose` (a number to tap, or -1) until it taps a wrong one, then steps
    // until that answer shows as wrong. Returns the state of that frame.
    Json playToTheFirstMiss(int (*choose)(const Json&)) {
        for (int frame = 0; frame < 900 * 60; ++frame) {
            Json s = state();
            const int number = Fireable(s) ? choose(s) : -1;
            if (number < 0) {
                run("step");
                continue;
            }
            // It is gone from the field when its saucer dodges or its board bursts: the
            // moment a child sees the answer was wrong.
            engine::Node* tapped = numberNode(number);
            EXPECT_NE(tapped, nullptr);
            engine::Handle<engine::Node> shown = tapped ? tapped->handle() : engine::Handle<engine::Node>();
            run("answer " + std::to_string(number));
            if (number == s["lastQuest"]["result"]) continue;
            for (int wait = 0; wait < 5 * 60 && shown && shown->activeInHierarchy(); ++wait) run("step");
            return state();
        }
        ADD_FAILURE() << "no wrong answer was tapped";
        return state();
    }

    void enter(int grade, int level, const std::string& mode) {
        for (const std::string& button :
             {std::string("popupHome/btnPlay"), "popupSelectingGrade/btnGrade" + std::to_string(grade),
              "popupSelectingLevel/btnLevel" + std::to_string(level), simtest::ModeButton(mode)}) {
            run("click " + button);
            run("wait 1");
        }
        run("wait 2");
    }
};

int WrongBesideTheRightOne(const Json& s) {
    return simtest::RightAnswerOnField(s) >= 0 ? simtest::WrongAnswerOnField(s) : -1;
}
int WrongOnlyAtTheBoss(const Json& s) {
    return s["isFightingWithBoss"].get<bool>() ? WrongBesideTheRightOne(s) : simtest::RightAnswerOnField(s);
}

TEST_P(RightAnswerGlowTest, AMissLightsUpTheRightNumberForAMoment) {
    const MissRow& row = GetParam();
    run("seed " + std::to_string(row.seed));
    enter(row.grade, row.level, row.mode);
    Json s = playToTheFirstMiss(row.choose);
    const int right = simtest::RightAnswerOnField(s);
    ASSERT_GE(right, 0) << s.dump();
    EXPECT_EQ(glowing(), std::vector<std::string>{std::to_string(right)});
    run("wait " + std::to_string(GamePlay::FxManager::kRightAnswerGlowTime));
    EXPECT_EQ(glowing(), std::vector<std::string>{}) << "only for a moment";
}

INSTANTIATE_TEST_SUITE_P(Misses, RightAnswerGlowTest,
                         ::testing::Values(MissRow{"Saucer", 7, 1, 1, "NORMAL", WrongBesideTheRightOne},
                                           MissRow{"BossBoard", 9, 0, 5, "EASY", WrongOnlyAtTheBoss}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
