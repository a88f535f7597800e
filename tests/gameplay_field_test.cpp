// The field actors' timelines at their exact times, on a small field of the game's own
// actors: one game controller and level controller, two wonders, a rocket, one slot and
// saucers from the game's template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game_base.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/physics2d.hpp"
#include "engine/platform.hpp"
#include "engine/skeleton.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/alien.hpp"
#include "gameplay/collider_tags.hpp"
#include "gameplay/custom_touch.hpp"
#include "gameplay/fireball.hpp"
#include "gameplay/fx_manager.hpp"
#include "gameplay/rocket.hpp"
#include "gameplay/ufo.hpp"
#include "gameplay/wonder.hpp"
#include "scene/layout.hpp"
#include "support/field_fixture.hpp"
#include "ui/popup_base.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/ui_manager.hpp"

using namespace engine;
namespace Core = corvane::Sumvale::Core;
namespace GP = corvane::Sumvale::GamePlay;
namespace UI = corvane::Sumvale::UI;
namespace Utils = corvane::Sumvale::Utils;
namespace Layout = corvane::Sumvale::Scene::Layout;

namespace {

using field_testing::kDt;
using field_testing::kNear;
namespace Anim = corvane::Sumvale::Scene::Anim;

// A popup that adds nothing to the base, for presses on shown panels.
class TestPopup : public UI::PopupBase {};

// The tests drive saucers, aliens, wonders and the rocket either by calling their steps by hand or
// by a press on the field, then compare the state just before and just after each moment. Times
// count from the last Mark.
struct FieldTest : field_testing::FieldBase {
    Scene& scene = world.createScene("field");
    GP::Rocket* rocket = nullptr;
    std::vector<GP::Wonder*> wonders;
    UfoStartPos* slot = nullptr;

    FieldTest() {
        // Clears a store that may still be bound; a test that needs settings binds the world's
        // own.
        Core::GameBase::Bind(nullptr);
        world.setDrawingEnabled(false);
        world.setActiveScene(&scene);
        world.log().setCapture(true);

        AddHub(scene);

        for (float x : {-3.0f, 3.0f}) wonders.push_back(&AddWonder(scene, {x, -6, 0}));
        level->wonderList = wonders;
        rocket = &AddRocket(scene, {0, -4, 0});

        auto owned = std::make_unique<UfoStartPos>();
        owned->startPos = &scene.createNode("Slot");
        owned->startPos->setPosition({0, 3, 0});
        // The level's list owns the slot after the move below; this pointer just refers to it.
        slot = owned.get();
        level->ufoStartPosList.push_back(std::move(owned));

        scene.createNode("Touch").addComponent<GP::CustomTouch>();
        // Puts the wonders in the LIVING state; later tests call it again to bring a wrecked one
        // back.
        for (GP::Wonder* wonder : wonders) wonder->OnPrepareGame();

        game->currentSessionChoosingGrade = 1;
        game->currentSessionChoosingLevel = 1;
        world.runFrame(0);  // set-ups
        // Play is opened after the set-up frame, so nothing that runs in that frame can change
        // these values.
        game->currentGameState = GameState::PLAYING;
        game->allowToFire = true;
        // Long enough that no saucer is sent off by the countdown during a test.
        level->_timeDistanceAutoAttack = 1000;
        level->ResetAutoAttackTimmer();
        level->lastQuest = Quest(5, 7, QuestType::CONG);
        // Discards the lines written during set-up, so Logs() returns what the test itself caused.
        world.log().takeCaptured();
    }
    // A test may have bound the world's store, which is gone once the base is destroyed.
    ~FieldTest() override { Core::GameBase::Bind(nullptr); }

    // A saucer on the slot, arrived and set up; its board has not unfolded yet.
    GP::Ufo& Saucer(Vec3 at = {0, 3, 0}) {
        // `at` only places the node: the ticket comes from the one slot in every case, so with two
        // saucers out the slot belongs to the later one.
        Node& node = scene.instantiate(SaucerTemplate(), at);
        auto* ufo = node.getComponent<GP::Ufo>();
        ufo->ufoStartPos = slot;
        ufo->slotTicket = slot->Take();
        ufo->OnPrepareGame();
        // A frame of zero length lets the new components set themselves up without moving the
        // clock.
        world.runFrame(0);
        return *ufo;
    }

    // Taking the lines empties the capture, so a second call returns only newer ones.
    std::vector<std::string> Logs() {
        std::vector<std::string> lines;
        for (auto& line : world.log().takeCaptured()) lines.push_back(line.text);
        return lines;
    }
    size_t Count(const std::string& rootName) const {
        size_t n = 0;
        for (size_t i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i)->name() == rootName && !scene.root(i)->destroyed()) ++n;
        return n;
    }
    // Returns the first match in root order and, unlike Count, does not skip nodes marked as
    // destroyed, so let a frame run after destroy() before looking again.
    Node* FindRoot(const std::string& rootName) const {
        for (size_t i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i)->name() == rootName) return scene.root(i);
        return nullptr;
    }
    GP::Alien* FindAlien() const {
        Node* node = FindRoot("Alien");
        return node ? node->getComponent<GP::Alien>() : nullptr;
    }
    // A missing animator or an empty track gives an empty string, which the tests use to show that
    // nothing plays.
    static std::string Track(const SkeletonAnimator* animator, int track) {
        TrackEntry* entry = animator ? animator->current(track) : nullptr;
        return entry ? entry->animationName() : "";
    }
    size_t LivingWonders() const {
        return static_cast<size_t>(std::count_if(wonders.begin(), wonders.end(),
                                                 [](GP::Wonder* w) { return w->state == WonderState::LIVING; }));
    }
};

// Looks at x and y alone, with a wider tolerance than a single tween would need.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(FieldTest, ArrivalUnfoldsTheBoardAndPutsTheMissingAnswerOnIt) {
    GP::Ufo& ufo = Saucer();
    EXPECT_EQ(level->ufoList.size(), 1u);
    EXPECT_FALSE(ufo.answerText->node().activeSelf());
    EXPECT_FALSE(ufo.wrongCol2d->enabled());
    EXPECT_FALSE(ufo.hitCol2d->enabled());
    EXPECT_EQ(Track(ufo.skeletonAnimation, 0), Anim::kUfoBoardUnfold);

    // The number comes when the board has unfolded.
    const double unfolded = Length(Anim::UfoSkeleton(), Anim::kUfoBoardUnfold);
    // The moment is taken from the length of the unfold animation, so the test follows when that
    // animation is retimed.
    Mark();
    Before(unfolded);
    EXPECT_EQ(ufo.holdingNumber, 0);
    After(unfolded);
    EXPECT_EQ(Track(ufo.skeletonAnimation, 0), Anim::kUfoIdleBoard);
    // No saucer shows the answer yet, so the new board has to take 5 + 7 = 12 rather than some
    // wrong number.
    EXPECT_EQ(ufo.holdingNumber, 12);
    EXPECT_EQ(level->resultListOnScreen, std::vector<int32_t>{12});
    EXPECT_EQ(ufo.answerText->text, "12");
    EXPECT_TRUE(ufo.answerText->node().activeSelf());
    // The text grows to its full size within 0.3 s.
    RunTo(unfolded + 0.3);
    EXPECT_NEAR(ufo.answerText->node().localScale().x, 1.0f, 1e-4f);
}

TEST_F(FieldTest, SaucerSentOffBeforeItsBoardUnfoldsNeverShowsANumber) {
    GP::Ufo& ufo = Saucer();
    // The board is still unfolding here; sending the saucer off must cancel the number that would
    // come at the end.
    ufo.OnAutoAttack();
    Mark();
    // Longer than the unfold animation, so a number that was still on its way would have appeared.
    RunTo(1.0);
    EXPECT_EQ(ufo.holdingNumber, 0);
    EXPECT_TRUE(level->resultListOnScreen.empty());
    EXPECT_FALSE(ufo.answerText->node().activeSelf());
}

TEST_F(FieldTest, TapLocksShotsAndJudgesTheAnswer) {
    struct Case {
        int32_t holding;
        bool right;
        std::vector<int32_t> listAfter;
    };
    // From 12, 9, 12, 9 a tap on 12 leaves 9, 12, 9 and a tap on 9 leaves 12, 12, 9; removing the
    // last copy or both copies would give other lists.
    for (const Case& c : {Case{12, true, {9, 12, 9}}, Case{9, false, {12, 12, 9}}}) {
        SCOPED_TRACE(c.holding);
        GP::Ufo& ufo = Saucer();
        ufo.holdingNumber = c.holding;
        level->resultListOnScreen = {12, 9, 12, 9};  // the first occurrence goes
        level->_timeRemainToAutoAttack = 3;
        // The tap in the previous round locked the shots, so they are opened again.
        game->allowToFire = true;

        ufo.OnSingleTap();
        EXPECT_EQ(level->resultListOnScreen, c.listAfter);
        EXPECT_FALSE(game->allowToFire);
        EXPECT_EQ(level->_timeRemainToAutoAttack, 1000);
        EXPECT_EQ(ufo.state, LevelObjectState::DEATH);
        // The tap arms this collider for right and wrong answers alike; the two part ways when the
        // shot arrives, in OnPrepareBeingHit.
        EXPECT_TRUE(ufo.wrongCol2d->enabled());
        EXPECT_EQ(game->currentAswerIsTrue, c.right);

        // The pulse goes out to an absolute 0.165 and comes back.
        Mark();
        // The scale is set to 0.165 itself, not multiplied by it.
        RunTo(0.1);
        EXPECT_NEAR(ufo.node().localScale().x, 0.165f, 1e-3f);
        RunTo(0.25);
        EXPECT_NEAR(ufo.node().localScale().x, Layout::kUfoScale, 1e-4f);
        ufo.node().destroy();
        world.runFrame(kDt);
    }
}

TEST_F(FieldTest, RightAnswerExplodesOneSecondAfterTheHit) {
    GP::Ufo& ufo = Saucer();
    // A handle turns false once its node is destroyed, so it can be tested when a plain pointer
    // would dangle.
    Handle<Node> saucer = ufo.node().handle();
    ufo.holdingNumber = 12;
    ufo.OnSingleTap();
    ufo.OnPrepareBeingHit();
    // A right answer swaps the colliders: the first has done its work, and the second is there to
    // stop the shot.
    EXPECT_FALSE(ufo.wrongCol2d->enabled());
    EXPECT_TRUE(ufo.hitCol2d->enabled());

    ufo.OnBeingHit();
    // The scare plays on track 2, on top of what the saucer shows on track 0.
    EXPECT_EQ(Track(ufo.skeletonAnimation, 2), Anim::kUfoScare);
    EXPECT_EQ(Count("Flash"), 1u);
    EXPECT_EQ(sounds, (std::vector<std::string>{"SMALL_BOMB", "ENEMY_SCARE"}));
    Mark();
    Before(1.0);
    EXPECT_TRUE(ufo.node().activeSelf());
    EXPECT_FALSE(game->allowToFire);
    EXPECT_EQ(level->killedEnemiesCount, 0);
    // One moment hides the saucer, frees the slot, counts the kill and opens the shots, so none of
    // these may show earlier.
    After(1.0);
    EXPECT_FALSE(ufo.node().activeSelf());
    EXPECT_TRUE(game->allowToFire);
    EXPECT_FALSE(slot->hasOneUfoOnThisPos);
    EXPECT_EQ(level->killedEnemiesCount, 1);
    EXPECT_EQ(Count("Boom"), 1u);
    // One of several sounds is picked at random, hence the test on the start of the name.
    EXPECT_EQ(sounds.back().rfind("ANSWER_TRUE_", 0), 0u);
    // The hidden node stays for two more seconds before it is destroyed.
    Before(3.0);
    EXPECT_TRUE(saucer);
    After(3.0);
    EXPECT_FALSE(saucer);
}

TEST_F(FieldTest, WrongAnswerDodgesAwayFromTheRocketThenWrecksAWonder) {
    struct Case {
        float rocketX;
        float dodge;   // along the saucer's right axis
        float flyOff;  // in x
    };
    // The signs follow the rocket's x: at 2 the saucer jumps +2 along its right axis and later
    // leaves by -10; at -2 it jumps -2 and leaves by +10. A rocket straight below, at 0, counts as
    // being on the left.
    for (const Case& c : {Case{2, 2, -10}, Case{-2, -2, 10}, Case{0, -2, 10}}) {
        SCOPED_TRACE(c.rocketX);
        rocket->node().setPosition({c.rocketX, -4, 0});
        // The previous round wrecked a wonder, and each round expects two living ones.
        for (GP::Wonder* w : wonders) w->OnPrepareGame();
        game->allowToFire = true;
        GP::Ufo& ufo = Saucer();
        Handle<Node> saucer = ufo.node().handle();
        ufo.holdingNumber = 9;
        ufo.OnSingleTap();
        sounds.clear();

        ufo.OnPrepareBeingHit();
        // With both colliders off the shot finds nothing to hit and flies on.
        EXPECT_FALSE(ufo.wrongCol2d->enabled());
        EXPECT_FALSE(ufo.hitCol2d->enabled());
        EXPECT_EQ(Track(ufo.skeletonAnimation, 0), Anim::kUfoIdle);
        EXPECT_FALSE(ufo.answerText->node().activeSelf());
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].rfind("ANSWER_FALSE_", 0), 0u);

        Mark();
        Before(0.4);
        EXPECT_TRUE(slot->hasOneUfoOnThisPos);
        // The slot becomes free as soon as the jump ends, long before the saucer itself is gone.
        After(0.4);
        EXPECT_FALSE(slot->hasOneUfoOnThisPos);
        Before(1.4);
        EXPECT_EQ(LivingWonders(), 2u);
        After(1.4);
        GP::Wonder* target = nullptr;
        // Which wonder is struck is not fixed, so the target is found by where the saucer hovers.
        for (GP::Wonder* w : wonders)
            if ((ufo.node().position() - w->alienOnAttackingPos->position()).length() < 1e-3f) target = w;
        ASSERT_NE(target, nullptr);

        // The saucer hovers for 0.6 s after arriving at 1.4, then drops the alien; the wonder
        // counts as lost from that moment, although its wreck is shown later.
        Before(2.0);
        EXPECT_EQ(FindAlien(), nullptr);
        EXPECT_EQ(target->state, WonderState::LIVING);
        After(2.0);
        EXPECT_EQ(Track(ufo.skeletonAnimation, 0), Anim::kUfoSpawnAlien);
        EXPECT_EQ(target->state, WonderState::DEATH);
        EXPECT_EQ(LivingWonders(), 1u);
        EXPECT_NE(FindAlien(), nullptr);

        const float hoverX = target->alienOnAttackingPos->position().x;
        Before(4.5);
        EXPECT_TRUE(ufo.node().activeSelf());
        // The flight ends 10 units to the side of the hover position, in the direction given by
        // the case.
        EXPECT_NEAR(ufo.node().position().x, hoverX + c.flyOff, 0.01f);
        After(4.5);
        EXPECT_FALSE(ufo.node().activeSelf());
        // The node goes one second after it was hidden.
        Before(5.5);
        EXPECT_TRUE(saucer);
        After(5.5);
        EXPECT_FALSE(saucer);
        // 2.0 for the alien's arrival plus its own 2.26 make that time.
        EXPECT_TRUE(game->allowToFire);  // the alien ended its attack at 4.26

        // The dodge itself, replayed on a fresh saucer: where the jump ends.
        for (GP::Wonder* w : wonders) w->OnPrepareGame();
        GP::Ufo& again = Saucer();
        // With the axis turned upwards the jump shows in y, so 3 becomes 5 or 1; a jump along the
        // world's x axis would fail here.
        again.node().setLocalRotation(90);  // right axis points up
        again.holdingNumber = 9;
        again.OnSingleTap();
        again.OnPrepareBeingHit();
        Mark();
        RunTo(0.4);
        ExpectNear(again.node().position(), {0, 3 + c.dodge, 0});
        // Removed at once, or it would go on to strike a wonder in the next round.
        again.node().destroy();
        // The alien of the first saucer is still standing, and the next round expects none before
        // 2.0.
        if (GP::Alien* alien = FindAlien()) alien->node().destroy();
        RunTo(0.5);
    }
}

// A miss lights up the number that was right, only where a child can see it.
TEST_F(FieldTest, AMissLightsUpTheRightNumberWhenItShows) {
    struct Case {
        const char* name;
        int32_t otherNumber;  // the question is 5 + 7
        bool otherBoardOut;
        bool glows;
    };
    // An empty template is enough: the effect shows up as a child of the text it lights.
    game->fxManager->fxRightAnswer = {"Glow", [](Node&) {}};
    for (const Case& c : {Case{"answer shown", 12, true, true}, Case{"answer still folded", 12, false, false},
                          Case{"answer nowhere", 8, true, false}}) {
        SCOPED_TRACE(c.name);
        GP::Ufo& other = Saucer({3, 3, 0});
        other.holdingNumber = c.otherNumber;
        // The number matches in the second case as well, but its text is hidden, so nothing may
        // glow.
        other.answerText->node().setActive(c.otherBoardOut);
        GP::Ufo& tapped = Saucer();
        tapped.holdingNumber = 9;
        tapped.OnSingleTap();
        EXPECT_EQ(other.answerText->node().childCount(), 0u) << "not before the shot arrives";
        tapped.OnPrepareBeingHit();
        EXPECT_EQ(other.answerText->node().childCount(), c.glows ? 1u : 0u);
        // The glow belongs to the right number, never to the wrong one that was tapped.
        EXPECT_EQ(tapped.answerText->node().childCount(), 0u);
        other.node().destroy();
        tapped.node().destroy();
        world.runFrame(kDt);
    }
}

TEST_F(FieldTest, AutoAttackFollowsItsTimelineAndAlwaysFliesOffLeft) {
    rocket->node().setPosition({-2, -4, 0});  // the rocket's side does not matter here
    GP::Ufo& ufo = Saucer();
    Mark();
    RunTo(0.6);  // board out
    Handle<Node> saucer = ufo.node().handle();
    const Vec3 start = ufo.node().position();
    // Differs from 1000, so the restart of the countdown can be seen.
    level->_timeRemainToAutoAttack = 2;
    ufo.OnAutoAttack();
    EXPECT_FALSE(game->allowToFire);
    EXPECT_EQ(level->_timeRemainToAutoAttack, 1000);
    EXPECT_EQ(ufo.state, LevelObjectState::DEATH);
    EXPECT_TRUE(ufo.wrongCol2d->enabled());
    // The board had taken the answer 12; leaving hides it and also takes it off the list, so that
    // another board can carry it.
    EXPECT_FALSE(ufo.answerText->node().activeSelf());
    EXPECT_TRUE(level->resultListOnScreen.empty());

    Mark();
    // The saucer stands still for the first 0.41 s.
    Before(0.41);
    ExpectNear(ufo.node().position(), start);
    After(0.41);
    EXPECT_GT((ufo.node().position() - start).length(), 1e-4f);
    Before(1.51);
    EXPECT_TRUE(slot->hasOneUfoOnThisPos);
    EXPECT_EQ(LivingWonders(), 2u);
    // Here the slot is freed together with the strike, unlike after a dodge, where it is freed at
    // 0.4.
    After(1.51);
    EXPECT_FALSE(slot->hasOneUfoOnThisPos);
    EXPECT_EQ(LivingWonders(), 1u);
    EXPECT_EQ(Track(ufo.skeletonAnimation, 0), Anim::kUfoSpawnAlien);
    ASSERT_NE(FindAlien(), nullptr);
    const float hoverX = ufo.node().position().x;
    // The way off takes 2.5 s from the strike, the same as after a wrong answer: 1.51 to 4.01
    // here, 2.0 to 4.5 there.
    Before(4.01);
    EXPECT_TRUE(ufo.node().activeSelf());
    EXPECT_NEAR(ufo.node().position().x, hoverX - 10, 0.01f);
    // An automatic attack leaves this collider on for its whole length, as no shot arrives to
    // switch it off.
    EXPECT_TRUE(ufo.wrongCol2d->enabled());
    After(4.01);
    EXPECT_FALSE(ufo.node().activeSelf());
    Before(5.01);
    EXPECT_TRUE(saucer);
    After(5.01);
    EXPECT_FALSE(saucer);
}

TEST_F(FieldTest, AlienLandsStrikesTwiceAndWrecksItsWonder) {
    GP::Wonder& wonder = *wonders[0];
    const Vec3 wonderScale = wonder.node().localScale();
    // Locked by hand, as a tap would have done, to show that the alien opens it again.
    game->allowToFire = false;
    // The state changes in this call, while the visible wreck waits for the alien's second strike.
    wonder.OnBeingAttacked();
    EXPECT_EQ(wonder.state, WonderState::DEATH);
    GP::Alien* alien = FindAlien();
    ASSERT_NE(alien, nullptr);
    ExpectNear(alien->node().position(), wonder.alienOnAttackingPos->position());
    world.runFrame(0);  // the alien's set-up
    EXPECT_EQ(Track(alien->skeletonAnimation, 0), Anim::kAlienFalling);
    ASSERT_EQ(level->alienList.size(), 1u);
    EXPECT_EQ(level->alienList[0].get(), &alien->node());

    Mark();
    RunTo(0.25);
    ExpectNear(alien->node().position(), wonder.alienOnLandingPos->position());
    EXPECT_NEAR(alien->node().localScale().x, 0.12f, 1e-4f);
    Before(0.26);
    EXPECT_TRUE(sounds.empty());
    After(0.26);
    EXPECT_EQ(sounds, std::vector<std::string>{"ENEMY_HIT"});
    // Both strikes play the same animation, so the second one is recognised by its new track entry
    // and not by its name.
    TrackEntry* firstStrike = alien->skeletonAnimation->current(0);
    EXPECT_EQ(Track(alien->skeletonAnimation, 0), Anim::kAlienAttack);
    // The second strike starts half a second after the first.
    Before(0.76);
    EXPECT_EQ(alien->skeletonAnimation->current(0), firstStrike);
    After(0.76);
    EXPECT_NE(alien->skeletonAnimation->current(0), firstStrike);
    EXPECT_EQ(Track(alien->skeletonAnimation, 0), Anim::kAlienAttack);
    // One second into the second strike the wonder breaks, with the burst and two more sounds.
    Before(1.76);
    EXPECT_EQ(Track(wonder.skeletonAnimation, 0), Anim::kWonderIdle);
    EXPECT_EQ(Count("Boom"), 0u);
    After(1.76);
    EXPECT_EQ(Track(wonder.skeletonAnimation, 0), Anim::kWonderWreck);
    // The wonder shrinks under the blow and has its old scale back by the end of the attack.
    EXPECT_LT(wonder.node().localScale().x, wonderScale.x);
    EXPECT_EQ(Count("Boom"), 1u);
    EXPECT_EQ(sounds, (std::vector<std::string>{"ENEMY_HIT", "SMALL_BOMB", "ENEMY_ATTACK"}));
    Before(2.26);
    EXPECT_FALSE(game->allowToFire);
    // Opening the shots is the last step of the attack, so a player cannot fire while the alien
    // still strikes.
    After(2.26);
    EXPECT_TRUE(game->allowToFire);
    EXPECT_EQ(Track(alien->skeletonAnimation, 0), Anim::kAlienWin);
    EXPECT_TRUE(alien->skeletonAnimation->current(0)->loop());
    EXPECT_EQ(game->currentGameState, GameState::PLAYING);  // one wonder still stands
    EXPECT_NEAR(wonder.node().localScale().x, wonderScale.x, 1e-4f);
}

TEST_F(FieldTest, AlienOnTheLastWonderLosesTheLevel) {
    // Leaves one living wonder, which the alien then takes.
    wonders[1]->state = WonderState::DEATH;
    game->allowToFire = false;
    wonders[0]->OnBeingAttacked();
    Mark();
    Before(2.26);
    EXPECT_EQ(game->currentGameState, GameState::PLAYING);
    After(2.26);
    EXPECT_EQ(game->currentGameState, GameState::STOP);
    // Shots open even when the level is lost; it is the game state that keeps further presses from
    // firing.
    EXPECT_TRUE(game->allowToFire);
}

// No wonder left to strike: the saucer leaves without an alien and still ends the attack.
TEST_F(FieldTest, AttackWithNoLivingWonderStillReopensShotsAndChecksTheLoss) {
    struct Case {
        bool automatic;
        double leaveAt;
    };
    // The times at which a saucer leaves after an automatic attack and after a wrong answer, the
    // same as when it finds a wonder.
    for (const Case& c : {Case{true, 4.01}, Case{false, 4.5}}) {
        SCOPED_TRACE(c.automatic);
        for (GP::Wonder* w : wonders) w->state = WonderState::DEATH;
        game->currentGameState = GameState::PLAYING;
        game->allowToFire = true;
        GP::Ufo& ufo = Saucer();
        ufo.holdingNumber = 9;
        if (c.automatic) {
            ufo.OnAutoAttack();
        } else {
            ufo.OnSingleTap();
            ufo.OnPrepareBeingHit();
        }
        Mark();
        Before(c.leaveAt);
        // Without an alien nobody ends the attack earlier, so the saucer does it when it leaves:
        // it opens the shots and checks for the loss.
        EXPECT_FALSE(game->allowToFire);
        EXPECT_EQ(game->currentGameState, GameState::PLAYING);
        After(c.leaveAt);
        EXPECT_FALSE(ufo.node().activeSelf());
        EXPECT_EQ(FindAlien(), nullptr);
        EXPECT_TRUE(game->allowToFire);
        EXPECT_EQ(game->currentGameState, GameState::STOP);
        // Waits past the second after which the hidden saucer is destroyed, so the next round
        // starts without it.
        RunTo(c.leaveAt + 1.1);
    }
}

TEST_F(FieldTest, RocketTurnsThenLaunchesAndReturnsToIdle) {
    struct Case {
        Vec3 target;
        // Measured from straight up, counter-clockwise: a target at (2, -2) lies 2 right and 2 up
        // of the rocket and gives -45. A target on the rocket itself gives the same -90 as one
        // straight to the right.
        float angle;
    };
    // The rocket stands at (0, -4).
    for (const Case& c : {Case{{0, 1, 0}, 0}, Case{{3, -4, 0}, -90}, Case{{-3, -4, 0}, 90}, Case{{0, -4, 0}, -90},
                          Case{{2, -2, 0}, -45}}) {
        SCOPED_TRACE(c.angle);
        rocket->node().setLocalRotation(0);
        Node& target = scene.createNode("Target");
        target.setPosition(c.target);
        rocket->currentTarget = target.handle();
        // Empties the idle track, so finding it filled later proves that the end of the launch
        // started it.
        rocket->skeletonAnimation->clearTrack(1);
        rocket->Fire();
        Mark();
        // The launch waits for the turn, so the shot leaves in the direction the rocket faces.
        Before(0.25);
        EXPECT_EQ(Track(rocket->skeletonAnimation, 0), "");
        After(0.25);
        EXPECT_NEAR(rocket->node().localRotation(), c.angle, 1e-3f);
        EXPECT_EQ(Track(rocket->skeletonAnimation, 0), Anim::kRocketAttack);
        EXPECT_EQ(Track(rocket->skeletonAnimation, 1), "");
        // Adds a small margin to the length of the launch, so that its end has surely been
        // handled.
        RunTo(0.25 + Length(Anim::RocketSkeleton(), Anim::kRocketAttack) + 2 * kNear);
        EXPECT_EQ(Count("Fireball"), 1u);
        // The launch over, the rocket idles on its second track.
        EXPECT_EQ(Track(rocket->skeletonAnimation, 1), Anim::kRocketIdle);
        // A fireball lives for 3.6 s; waiting beyond that lets the next round count from zero
        // again.
        RunTo(4.5);
        // The finished launch would otherwise still be on the track when the next round expects it
        // to be empty.
        rocket->skeletonAnimation->clearTrack(0);
        target.destroy();
        world.runFrame(kDt);
    }
}

TEST_F(FieldTest, FireballFliesPastTheTargetOrOntoABossBoard) {
    struct Case {
        bool boss;
        Vec3 destination;
        double flight;
    };
    // The launch animation's bullet event sends the shot.
    const double kBullet = Anim::RocketSkeleton()->find(Anim::kRocketAttack)->events.at(0).time;
    // The target is at (1, 2). In a normal level the shot is sent to twice those coordinates, (2,
    // 4), in 5 s, and passes the target; on the boss stage it stops at the target after 1.5 s.
    for (const Case& c : {Case{false, {2, 4, 0}, 5.0}, Case{true, {1, 2, 0}, 1.5}}) {
        SCOPED_TRACE(c.boss);
        level->SetIsFightingWithBoss(c.boss);
        Node& target = scene.createNode("Target");
        target.setPosition({1, 2, 0});
        rocket->currentTarget = target.handle();
        sounds.clear();
        // Starts the launch directly and leaves out the turn, so the time counts from the
        // animation's own start.
        rocket->skeletonAnimation->setAnimation(0, Anim::kRocketAttack, false);
        Mark();
        Before(kBullet);
        EXPECT_EQ(Count("Fireball"), 0u);
        After(kBullet);
        EXPECT_EQ(Count("Fireball"), 1u);
        EXPECT_EQ(sounds, std::vector<std::string>{"ROCKET_FIRE"});
        Node* fireball = FindRoot("Fireball");
        ASSERT_NE(fireball, nullptr);
        Handle<Node> shot = fireball->handle();
        if (c.boss) {
            RunTo(kBullet + c.flight + kNear);
            ExpectNear(fireball->position(), c.destination);
        } else {
            // The shot is destroyed 3.6 s after it starts and so does not finish a flight of 5 s;
            // the check takes a late position with a wide tolerance.
            RunTo(kBullet + 3.5);  // nearly all the way by now
            EXPECT_NEAR(fireball->position().x, c.destination.x, 0.1f);
            EXPECT_NEAR(fireball->position().y, c.destination.y, 0.1f);
        }
        RunTo(kBullet + 3.6 - 2 * kNear);
        EXPECT_TRUE(shot);
        RunTo(kBullet + 3.6 + 2 * kNear);
        EXPECT_FALSE(shot);
        target.destroy();
        world.runFrame(kDt);
    }
}

TEST_F(FieldTest, OnlyOnBulletEventsLaunch) {
    Node& target = scene.createNode("Target");
    target.setPosition({0, 3, 0});
    rocket->currentTarget = target.handle();
    // A launch with a smoke event and two bullet events: only the bullets fire.
    auto twice = std::make_shared<SkeletonData>(*rocket->skeletonAnimation->data);
    twice->animations.push_back({"launchTwice", 0.4f, {{0.1f, "Smoke"}, {0.2f, "OnBullet"}, {0.3f, "OnBullet"}}});
    rocket->skeletonAnimation->data = twice;
    rocket->skeletonAnimation->setAnimation(0, "launchTwice", false);
    Mark();
    // Past both bullet events, at 0.2 and 0.3, and still before the launch ends at 0.4.
    RunTo(0.35);
    EXPECT_EQ(Count("Fireball"), 2u);
}

TEST_F(FieldTest, EffectsKeepTheTemplateScaleOnlyAtOne) {
    auto& fx = *game->fxManager;
    fx.fxUfoDie = {"Boom", [](Node& root) { root.setLocalScale({2, 2, 2}); }};
    fx.SpawnFxUfoDie({1, 1, 0});
    // A scale other than 1 replaces the template's 2 instead of multiplying it, and sets x and y
    // alone, which leaves z at 0.
    fx.SpawnFxUfoDie({1, 1, 0}, 0.6f);
    std::vector<Vec3> scales;
    std::vector<Handle<Node>> spawned;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i)->name() == "Boom") {
            scales.push_back(scene.root(i)->localScale());
            spawned.push_back(scene.root(i)->handle());
        }
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_EQ(scales[0], (Vec3{2, 2, 2}));
    EXPECT_EQ(scales[1], (Vec3{0.6f, 0.6f, 0}));
    Mark();
    // Both bursts last two seconds, whatever their scale.
    Before(2.0);
    EXPECT_TRUE(spawned[0] && spawned[1]);
    After(2.0);
    EXPECT_FALSE(spawned[0] || spawned[1]);
}

// A full shot through the picker, the rocket and the fireball's contacts.
TEST_F(FieldTest, TappedSaucerIsShotDownOrDodges) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        for (GP::Wonder* w : wonders) w->OnPrepareGame();
        game->allowToFire = true;
        GP::Ufo& ufo = Saucer();
        Mark();
        RunTo(0.6);  // the board is out
        // Overwrites the number on the board: 12 for the right round, 13 for the wrong one.
        ufo.holdingNumber = level->lastQuest.result() + (right ? 0 : 1);
        Press({0, 3});
        EXPECT_EQ(ufo.state, LevelObjectState::DEATH);
        // The picker hands the rocket the node it touched, which is the saucer's body and not its
        // root.
        EXPECT_EQ(rocket->currentTarget.get(), ufo.node().findChild("Body"));
        Mark();
        RunTo(2.5);
        if (right) {
            Node* shot = FindRoot("Fireball");
            ASSERT_NE(shot, nullptr);
            EXPECT_FALSE(shot->activeSelf());  // stopped in the hit collider
        }
        RunTo(4.0);
        if (right) {
            EXPECT_EQ(level->killedEnemiesCount, 1);
            EXPECT_FALSE(ufo.node().activeSelf());
            EXPECT_EQ(FindAlien(), nullptr);
        } else {
            EXPECT_EQ(level->killedEnemiesCount, 1);  // unchanged from the first round
            EXPECT_NE(FindAlien(), nullptr);
            // The wrong round runs the whole chain by itself: dodge, strike, alien and one lost
            // wonder.
            EXPECT_EQ(LivingWonders(), 1u);
        }
        // Long enough for the alien to finish, since its end opens the shots after a miss.
        RunTo(8.0);
        EXPECT_TRUE(game->allowToFire);
    }
}

// The switch decides: a wrong hit and the wreck it brings each buzz once; a right hit never.
TEST_F(FieldTest, TheDeviceBuzzesOnAWrongHitAndAWreckOnlyWithVibrationOn) {
    // The constructor left no store bound, and the switch has to be saved somewhere to be read
    // back.
    Core::GameBase::Bind(&world.prefs());
    for (bool vibration : {true, false}) {
        Core::GameBase::VibrationSetting(vibration);
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::string(vibration ? "on, " : "off, ") + (right ? "right" : "wrong"));
            for (GP::Wonder* w : wonders) w->OnPrepareGame();
            game->allowToFire = true;
            // Taking the buzzes empties the list, so each check below sees only what came since
            // the one before.
            world.platform().takeVibrations();
            GP::Ufo& ufo = Saucer();
            Mark();
            RunTo(0.6);
            ufo.holdingNumber = level->lastQuest.result() + (right ? 0 : 1);
            Press({0, 3});
            Mark();
            RunTo(2.5);  // the shot has landed, the wreck is yet to come
            // One buzz if the switch is on and the answer is wrong, otherwise none; the same list
            // is expected again for the wreck.
            const std::vector<int> buzzOnce = vibration && !right ? std::vector<int>{40} : std::vector<int>{};
            EXPECT_EQ(world.platform().takeVibrations(), buzzOnce) << "the hit";
            RunTo(8.0);
            EXPECT_EQ(world.platform().takeVibrations(), buzzOnce) << "the wreck";
            // An alien left over from a wrong round would be found again in the next.
            if (GP::Alien* alien = FindAlien()) alien->node().destroy();
        }
    }
}

// The debug lines that trace a question, a tap and a shot, word for word: people reading a
// run's log look for them. One right shot writes them all.
TEST_F(FieldTest, AShotWritesTheTraceLinesWordForWord) {
    GP::Ufo& ufo = Saucer();
    Mark();
    RunTo(0.6);  // the board is out, holding the answer
    Press({0, 3});
    Mark();
    RunTo(4.0);  // shot down, and the next question asked
    ASSERT_EQ(level->killedEnemiesCount, 1);
    const std::vector<std::string> lines = Logs();
    // The next question is not known in advance, so its line is built from the question itself
    // after the run.
    const Quest& next = level->lastQuest;
    struct Row {
        const char* when;
        std::string line;
    };
    const Row rows[] = {
        {"a board unfolds", "SET UP HOLDING NUMBER"},
        {"a saucer is tapped", "RS = 12|holdingNumber = 12"},
        {"the rocket launches", "FIREEE"},
        {"the shot meets a collider", "HEY " + ufo.hitCol2d->node().name()},
        {"the launch ends", "FIRE END"},
        {"a question is asked", std::to_string(next.firstNum) + " " + ToString(next.type) + " " +
                                    std::to_string(next.secondNum) + "|_timeRemainToAutoAttack1000"},
    };
    // Looks for whole lines and ignores their order and whatever else is in the log.
    for (const Row& row : rows)
        EXPECT_NE(std::find(lines.begin(), lines.end(), row.line), lines.end()) << row.when << ": " << row.line;
}

// The two effects of a press have different conditions: the countdown starts again while the game
// is being played, even when paused, covered or in mid-shot, but a shot also needs a running
// clock, open shots, a tagged target and no blocking panel.
TEST_F(FieldTest, PressesRestartTheCountdownButFireOnlyWhenAllowed) {
    struct Case {
        const char* name;
        GameState gameState;
        bool allowToFire;
        float timeScale;
        Vec2 at;
        const char* popupOver;  // "", "overlay" or "board"
        bool resets;
        bool fires;
    };
    const Vec2 saucer{0, 3}, sky{2, 0};
    const Case cases[] = {
        {"saucer", GameState::PLAYING, true, 1, saucer, "", true, true},
        {"sky", GameState::PLAYING, true, 1, sky, "", true, false},
        {"shot in flight", GameState::PLAYING, false, 1, saucer, "", true, false},
        {"not playing", GameState::STOP, true, 1, saucer, "", false, false},
        {"paused", GameState::PLAYING, true, 0, saucer, "", true, false},
        {"overlay panel", GameState::PLAYING, true, 1, saucer, "overlay", true, false},
        {"in-game board", GameState::PLAYING, true, 1, saucer, "board", true, true},
        {"untagged collider", GameState::PLAYING, true, 1, {-2, -2}, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& untagged = scene.createNode("Untagged");
        untagged.setPosition({-2, -2, 0});
        untagged.addComponent<BoxCollider2D>();
        Node* popupNode = nullptr;
        if (*c.popupOver) {
            popupNode = &scene.createNode("Popup");
            const bool board = std::string(c.popupOver) == "board";
            // Registering the popup as the in-game one lets presses through to the field; the
            // plain popup in the other branch blocks them.
            if (board) uiManager->popupInGame = &popupNode->addComponent<UI::PopupInGame>();
            else popupNode->addComponent<TestPopup>();
            // Large enough to cover the pressed point, so the popup's kind decides and not its
            // place.
            popupNode->createChild("Panel").addComponent<Image>().size = {20, 20};
            popupNode->setActive(true);
        }
        GP::Ufo& ufo = Saucer();
        game->currentGameState = c.gameState;
        game->allowToFire = c.allowToFire;
        level->_timeRemainToAutoAttack = 3;
        world.clock().setTimeScale(c.timeScale);

        // The press counts when the finger goes down; the release comes later, after the checks.
        world.input().pointerDown(world.camera().worldToScreen(c.at));
        world.runFrame(kDt);
        // The countdown began at 3, so 1000 can only come from a restart.
        EXPECT_EQ(level->_timeRemainToAutoAttack == 1000, c.resets);
        EXPECT_EQ(ufo.state == LevelObjectState::DEATH, c.fires);
        EXPECT_EQ(rocket->currentTarget.get() != nullptr, c.fires);

        // Lifts the finger at the same point, so the next case begins with a new press.
        world.input().pointerUp(world.camera().worldToScreen(c.at));
        // The paused case has stopped the clock, and the clean-up below needs frames that move.
        world.clock().setTimeScale(1);
        world.runFrame(kDt);
        // Cleared before the popup's node is destroyed, so that the manager does not keep a
        // pointer to it.
        uiManager->popupInGame = nullptr;
        rocket->currentTarget = {};
        // Stops the turn begun by a case that fired, which would otherwise launch a shot in one of
        // the next cases.
        world.tweens().killAll(rocket->node());
        ufo.node().destroy();
        untagged.destroy();
        if (popupNode) popupNode->destroy();
        world.runFrame(kDt);
    }
}

}  // namespace
