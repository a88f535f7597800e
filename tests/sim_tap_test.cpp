// A child's tap anywhere on a saucer or on its number board fires, on every slot, and so
// does a tap anywhere on a boss stage's answer board. Each tap in the tables is a real
// `tap X Y` press through the driver, at a point read off the picture the saucer or board
// paints, and the shot then plays out by the number it showed: a right one brings the
// saucer down and counts (or costs the boss a heart), a wrong one makes the saucer dodge
// and sends an alien at a landmark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/draw_list.hpp"
#include "engine/skeleton.hpp"
#include "engine/ui.hpp"
#include "gameplay/boss_level_manager.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/ship_boss.hpp"
#include "gameplay/ufo.hpp"
#include "gameplay/wonder.hpp"
#include "scene/art_kit.hpp"
#include "support/bot.hpp"
#include "support/in_process_game.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
using corvane::Sumvale::Core::LevelManager;
using engine::Primitive;
using engine::Vec2;
using simtest::Json;
namespace GamePlay = corvane::Sumvale::GamePlay;
namespace Art = corvane::Sumvale::Scene::Art;

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    float width() const { return right - left; }
    float area() const { return width() * (top - bottom); }
    Vec2 center() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

// The biggest opaque shape of one kind in the picture a node's art paints now: a saucer's
// disc is its widest ellipse, a board its biggest rectangle.
Box Biggest(const engine::Node& node, Primitive::Kind kind, bool byWidth) {
    engine::DrawList list;
    node.getComponent<Art::ActorArt>()->draw(list);
    Box best;
    bool found = false;
    for (const Primitive& p : list.primitives()) {
        if (p.kind != kind || p.color.a < 0.99f) continue;
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (Vec2 c : p.corners()) {
            b.left = std::min(b.left, c.x);
            b.bottom = std::min(b.bottom, c.y);
            b.right = std::max(b.right, c.x);
            b.top = std::max(b.top, c.y);
        }
        if (!found || (byWidth ? b.width() > best.width() : b.area() > best.area())) best = b;
        found = true;
    }
    EXPECT_TRUE(found) << node.name();
    return best;
}

struct TapPoint {
    std::string name;
    Vec2 at;
};

// Where a finger may land on a board: its middle and its four corners, a little inside.
void AddBoardPoints(const Box& board, std::vector<TapPoint>& points) {
    constexpr float kInside = 0.08f;  // 6.6 px on a 960 px high screen
    points.push_back({"board centre", board.center()});
    points.push_back({"board top left", {board.left + kInside, board.top - kInside}});
    points.push_back({"board top right", {board.right - kInside, board.top - kInside}});
    points.push_back({"board bottom left", {board.left + kInside, board.bottom + kInside}});
    points.push_back({"board bottom right", {board.right - kInside, board.bottom + kInside}});
}

std::vector<TapPoint> SaucerPoints(const GamePlay::Ufo& ufo) {
    constexpr float kInside = 0.08f;
    const Box disc = Biggest(ufo.node(), Primitive::Kind::Ellipse, true);
    std::vector<TapPoint> points{{"disc centre", disc.center()},
                                 {"disc left edge", {disc.left + kInside, disc.center().y}},
                                 {"disc right edge", {disc.right - kInside, disc.center().y}}};
    AddBoardPoints(Biggest(ufo.node(), Primitive::Kind::Rect, false), points);
    return points;
}

std::vector<TapPoint> BoardPoints(const engine::Node& board) {
    std::vector<TapPoint> points;
    AddBoardPoints(Biggest(board, Primitive::Kind::Rect, false), points);
    return points;
}

class TapTest : public simtest::InProcessGameTest {
protected:
    // Preschool: its few numbers come round again and again on every slot, right or wrong.
    static constexpr int kSaucerLevel = 4;  // twelve kills to win
    static constexpr int kBossLevel = 5;    // fourteen kills, then the boss

    void SetUp() override {
        // Both levels open, and nothing attacks on its own while the test looks for a target.
        std::ofstream(data.path() + "/prefs.txt")
            << "# the tap test\nAUTO_ATTACK_TIME_EASY=600\nLEVEL_UNLOCKED_-1_4=1\nLEVEL_UNLOCKED_-1_5=1\n";
        InProcessGameTest::SetUp();
    }

    GameManager& game() { return *GameManager::Instance; }
    LevelManager& level() { return *game().levelManager; }
    int result() { return level().lastQuest.result(); }
    int kills() { return level().killedEnemiesCount; }
    int standingLandmarks() {
        return static_cast<int>(std::count_if(level().wonderList.begin(), level().wonderList.end(),
                                              [](auto* w) { return w->state == WonderState::LIVING; }));
    }
    bool ready() { return simtest::CanFire(state()); }
    bool over() { return game().currentGameState == GameState::STOP; }
    bool shown(const std::string& popup) { return simtest::Has(state()["popups"], popup); }

    void click(const std::string& button) {
        run("click " + button);
        run("step 30");
    }
    // From the home screen or the end of a level to `levelIndex` of preschool, in easy mode,
    // once it is live.
    void enterLevel(int levelIndex) {
        stepUntil([&] { return shown("popupHome") || shown("popupEndgameWin") || shown("popupEndgameLose"); }, 10);
        for (const char* end : {"popupEndgameWin", "popupEndgameLose"})
            if (shown(end)) click(std::string(end) + "/btnHome");
        ASSERT_TRUE(stepUntil([&] { return shown("popupHome"); }, 10));
        click("popupHome/btnPlay");
        click("popupSelectingGrade/btnGrade-1");
        click("popupSelectingLevel/btnLevel" + std::to_string(levelIndex));
        click("popupSelectMode/btnEasy");
        ASSERT_TRUE(stepUntil([&] { return game().currentGameState == GameState::PLAYING; }, 10));
    }
    // Steps until `done` holds, at most `seconds` of frames; whether it came to hold.
    bool stepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            run("step");
        }
        return done();
    }
    // A right answer through the driver, to move on to the next question.
    void answerRight() {
        run("answer " + std::to_string(result()));
        stepUntil([&] { return ready() || over(); }, 10);
    }

    // The saucer waiting on a slot with its board fully out, or null.
    GamePlay::Ufo* saucerOn(size_t slot) {
        for (auto& handle : level().ufoList) {
            GamePlay::Ufo* ufo = handle.get();
            if (!ufo || !ufo->node().activeInHierarchy() || ufo->state != LevelObjectState::LIVING) continue;
            if (ufo->ufoStartPos != level().ufoStartPosList[slot].get()) continue;
            const engine::TrackEntry* now = ufo->skeletonAnimation->current(0);
            if (now && now->animationName() == ufo->idleWithBoardStr && ufo->answerText->node().activeInHierarchy())
                return ufo;
        }
        return nullptr;
    }
    // The boss stage's answer board on a slot, grown to full size, or null.
    GamePlay::ResultBoard* boardOn(size_t slot) {
        engine::Node* board = level().ufoStartPosList[slot]->text->node().parent();
        if (!board->activeInHierarchy() || board->localScale().x < 0.08f - 1e-4f) return nullptr;
        return board->getComponent<GamePlay::ResultBoard>();
    }
    bool answerOnField() { return simtest::RightAnswerOnField(state()) >= 0; }

    // Waits until the game takes a shot and `target()` finds something showing a number that
    // is right (or wrong, as asked), moving on to other questions and levels as needed.
    template <class Target>
    auto awaitTarget(int levelIndex, bool right, Target target) -> decltype(target()) {
        for (int tries = 0; tries < 30000; ++tries) {
            if (over()) enterLevel(levelIndex);
            if (levelIndex == kBossLevel && !level().IsFightingWithBoss()) {
                // The normal stage first: right answers until the boss comes.
                if (ready() && answerOnField()) answerRight();
                else run("step");
                continue;
            }
            auto* found = ready() ? target() : nullptr;
            if (found && (found->holdingNumber == result()) == right) return found;
            // The next question makes its number right or wrong afresh.
            if (found && answerOnField()) answerRight();
            else run("step");
        }
        ADD_FAILURE() << "no target found";
        return nullptr;
    }

    // Taps each of `points` points of what stands on every slot, each point with a right number
    // on some slots and a wrong one on others. `check(target, right, tap)` notes what it needs,
    // calls `tap`, which taps and says whether the game fired, and checks how the shot plays out.
    template <class Target, class Points, class Check>
    void tapEveryPointOnEverySlot(int levelIndex, size_t points, Target targetOn, Points pointsOf, Check check) {
        enterLevel(levelIndex);
        for (size_t slot = 0; slot < level().ufoStartPosList.size(); ++slot) {
            for (size_t point = 0; point < points; ++point) {
                const bool right = (slot + point) % 2 == 0;
                auto* target = awaitTarget(levelIndex, right, [&] { return targetOn(slot); });
                ASSERT_NE(target, nullptr);
                const TapPoint where = pointsOf(*target)[point];
                SCOPED_TRACE("slot " + std::to_string(slot) + ", " + where.name + (right ? ", right" : ", wrong"));
                check(*target, right, [&] {
                    run("tap " + std::to_string(where.at.x) + " " + std::to_string(where.at.y));
                    return !game().allowToFire;
                });
            }
        }
    }
};

TEST_F(TapTest, EveryPartOfASaucerAndItsBoardOnEverySlotFiresAndTheShotPlaysOut) {
    tapEveryPointOnEverySlot(
        kSaucerLevel, 8, [&](size_t slot) { return saucerOn(slot); }, SaucerPoints,
        [&](GamePlay::Ufo& ufo, bool right, const std::function<bool()>& tap) {
            const engine::Handle<GamePlay::Ufo> tapped = ufo.handle<GamePlay::Ufo>();
            const float slotX = ufo.ufoStartPos->startPos->position().x;
            const int killsBefore = kills(), landmarksBefore = standingLandmarks();
            ASSERT_TRUE(tap()) << "the tap did not fire";
            ASSERT_EQ(ufo.state, LevelObjectState::DEATH);
            if (right) {
                EXPECT_TRUE(stepUntil([&] { return !tapped; }, 8)) << "the saucer was not shot down";
                EXPECT_EQ(kills(), killsBefore + 1);
                EXPECT_EQ(standingLandmarks(), landmarksBefore);
            } else {
                EXPECT_TRUE(
                    stepUntil([&] { return tapped && std::fabs(tapped->node().position().x - slotX) > 1.5f; }, 1.5))
                    << "the saucer did not dodge";
                EXPECT_TRUE(stepUntil([&] { return standingLandmarks() < landmarksBefore; }, 8));
                stepUntil([&] { return !tapped; }, 8);
                EXPECT_EQ(standingLandmarks(), landmarksBefore - 1);
                EXPECT_EQ(kills(), killsBefore);
            }
        });
}

TEST_F(TapTest, EveryPartOfABossAnswerBoardOnEverySlotFiresAndTheShotPlaysOut) {
    tapEveryPointOnEverySlot(
        kBossLevel, 5, [&](size_t slot) { return boardOn(slot); },
        [](const GamePlay::ResultBoard& board) { return BoardPoints(board.node()); },
        [&](GamePlay::ResultBoard& board, bool right, const std::function<bool()>& tap) {
            GamePlay::ShipBoss& boss = *level().bossLevelManager->shipBoss;
            const int healthBefore = boss.health, landmarksBefore = standingLandmarks();
            ASSERT_TRUE(tap()) << "the tap did not fire";
            EXPECT_TRUE(stepUntil([&] { return !board.node().activeSelf(); }, 3)) << "the shot did not reach the board";
            if (right) {
                EXPECT_EQ(boss.health, healthBefore - 1);
            } else {
                EXPECT_TRUE(stepUntil([&] { return standingLandmarks() < landmarksBefore; }, 8))
                    << "no alien came down on a landmark";
            }
            stepUntil([&] { return ready() || over(); }, 8);
            EXPECT_EQ(standingLandmarks(), landmarksBefore - (right ? 0 : 1));
            EXPECT_EQ(boss.health, healthBefore - (right ? 1 : 0));
        });
}

}  // namespace
