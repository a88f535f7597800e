// The boss stage's timelines at their exact times, on a small field of the game's own actors:
// the game and level controllers, two wonders, a rocket, five slots with their answer boards
// and the three bosses with their health bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "gameplay/boss_level_manager.hpp"
#include "gameplay/collider_tags.hpp"
#include "gameplay/custom_touch.hpp"
#include "gameplay/fireball.hpp"
#include "gameplay/fx_manager.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/rocket.hpp"
#include "gameplay/ship_boss.hpp"
#include "gameplay/ufo.hpp"
#include "gameplay/wonder.hpp"
#include "support/field_fixture.hpp"
#include "support/scripted_random.hpp"
#include "ui/ui_manager.hpp"

using namespace engine;
namespace Core = corvane::Sumvale::Core;
namespace GP = corvane::Sumvale::GamePlay;
namespace Utils = corvane::Sumvale::Utils;
namespace Anim = corvane::Sumvale::Scene::Anim;

namespace {

using field_testing::kDt;
constexpr int kSlots = 5;
constexpr int kAnswer = 12;  // 5 + 7
const Vec3 kBossAt{0, 4, 0};

// Compares z as well, because the burst scales checked below expect a z of 0.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// A test calls StartFight, puts out boards with Board, then sets time zero with Mark and checks
// the field just before and just after each step of the timeline. The world comes from the base,
// and the actors live on nodes of its scene, so the pointers here own nothing.
struct BossTest : field_testing::FieldBase {
    Scene& scene = world.createScene("boss");
    GP::BossLevelManager* bossLevel = nullptr;
    std::array<GP::ShipBoss*, 3> bosses{};
    std::vector<GP::Wonder*> wonders;
    // Points at entries owned by the level's ufoStartPosList; valid as long as that list keeps
    // them.
    std::vector<UfoStartPos*> slots;

    BossTest() {
        Core::GameBase::Bind(&world.prefs());  // in memory: nothing reaches the disk
        world.setDrawingEnabled(false);
        world.setActiveScene(&scene);
        world.log().setCapture(true);

        AddHub(scene);

        for (float x : {-3.0f, 3.0f}) wonders.push_back(&AddWonder(scene, {x, -6, 0}));
        level->wonderList = wonders;
        level->ufoToSpawn1 = SaucerTemplate();
        level->ufoToSpawn2 = SaucerTemplate();
        AddRocket(scene, {0, -4, 0});

        Node& group = scene.createNode("BossGroup");
        bossLevel = &group.createChild("BossController").addComponent<GP::BossLevelManager>();
        // The three bosses share one position, so the expected burst position is the same
        // whichever boss is fought.
        for (size_t i = 0; i < bosses.size(); ++i) {
            bosses[i] = &AddBoss(group.createChild("Boss" + std::to_string(i + 1)), kBossAt, static_cast<int>(i));
        }
        bossLevel->shipBoss1 = bosses[0];
        bossLevel->shipBoss2 = bosses[1];
        bossLevel->shipBoss3 = bosses[2];
        // Starts with the first boss; preparing a level with its own boss replaces this pointer,
        // and other levels leave it alone.
        bossLevel->shipBoss = bosses[0];
        for (int i = 0; i < kSlots; ++i) {
            auto slot = std::make_unique<UfoStartPos>();
            // Gives x of -4, -2, 0, 2 and 4, so neighbouring slots are 2 apart.
            const Vec3 at{-4.0f + 2.0f * static_cast<float>(i), 1, 0};
            slot->startPos = &scene.createNode("Slot");
            slot->startPos->setPosition(at);
            Node& board = group.createChild("Board" + std::to_string(i));
            board.setPosition(at);
            board.addComponent<GP::ResultBoard>();
            board.setTag(GP::ColliderTags::kUfoBody);
            // Board() later scales the node to 0.08, which makes this 0.96 by 0.64 on the field,
            // well inside the 2 units between slots, so a tap meets one board.
            board.addComponent<BoxCollider2D>().size = {12, 8};
            slot->text = &board.createChild("Text").addComponent<Text>();
            board.setActive(false);
            // Takes the raw pointer before the move below; moving a unique_ptr does not change the
            // address of what it owns.
            slots.push_back(slot.get());
            level->ufoStartPosList.push_back(std::move(slot));
        }
        level->bossGroup = &group;
        level->bossLevelManager = bossLevel;
        scene.createNode("Touch").addComponent<GP::CustomTouch>();

        game->currentSessionChoosingGrade = 1;
        game->currentSessionChoosingLevel = 5;
        world.runFrame(0);  // set-ups
    }
    // The bound store belongs to the world, which outlives this body but not the base's
    // destruction, so the pointer is dropped first.
    ~BossTest() override { Core::GameBase::Bind(nullptr); }

    // The boss stage prepared and live, with no board placed yet.
    void StartFight(int levelIndex = 5) {
        // The level number and the boss flag go in before OnPrepareGame, which sets up the boss
        // and its health from them.
        game->currentSessionChoosingLevel = levelIndex;
        level->SetIsFightingWithBoss(true);
        level->OnPrepareGame();
        game->currentGameState = GameState::PLAYING;
        game->allowToFire = true;
        // A countdown of 1000 seconds outlasts the tests, so the boss attacks by itself only where
        // a test shortens it. The reset below copies this length into the remaining time.
        level->_timeDistanceAutoAttack = 1000;
        level->ResetAutoAttackTimmer();
        // Set after the preparation, so that this question stands whatever the preparation asked;
        // its answer is kAnswer.
        level->lastQuest = Quest(5, 7, QuestType::CONG);
        world.runFrame(0);
        world.log().takeCaptured();
        // Drops what the preparation played, so the sound lists in the tests begin with the shot.
        sounds.clear();
    }

    // A board showing `number` on slot `i`, grown to its resting size.
    GP::ResultBoard& Board(int i, int32_t number) {
        UfoStartPos& slot = *slots[static_cast<size_t>(i)];
        // The slot knows its text, and the text's parent is the board node built in the
        // constructor.
        Node& node = *slot.text->node().parent();
        auto* board = node.getComponent<GP::ResultBoard>();
        board->holdingNumber = number;
        board->ufoStartPos = &slot;
        // Take marks the slot as occupied and returns a ticket; the board may free the slot later
        // only while the slot's holder still equals this ticket.
        board->slotTicket = slot.Take();
        slot.text->text = std::to_string(number);
        // The list has to agree with the boards on show, because answering takes the board's
        // number out of it.
        level->resultListOnScreen.push_back(number);
        node.setLocalScale({0.08f, 0.08f, 0.08f});
        node.setActive(true);
        return *board;
    }
    // Looks the boss up on each call, since StartFight can switch to another one.
    GP::ShipBoss& Boss() { return *bossLevel->shipBoss; }

    // Hands over the sounds and empties the list, so the next call returns only what was played
    // after this one.
    std::vector<std::string> TakeSounds() { return std::exchange(sounds, {}); }
    std::vector<Node*> Alive(const std::string& rootName) const {
        std::vector<Node*> found;
        for (size_t i = 0; i < scene.rootCount(); ++i) {
            Node* node = scene.root(i);
            if (node->name() == rootName && !node->destroyed()) found.push_back(node);
        }
        return found;
    }
    // Bursts still on screen; they live 2 s, longer than any gap the tests look at.
    size_t Booms() const { return Alive("Boom").size(); }
    // Takes the last match in root order as the newest burst; null when there is none.
    Node* LastBoom() const {
        auto booms = Alive("Boom");
        return booms.empty() ? nullptr : booms.back();
    }
    // Gives an empty string without a skeleton or an entry on track 0, so a comparison fails
    // instead of crashing.
    static std::string Track0(const GP::ShipBoss& boss) {
        TrackEntry* entry = boss.skeletonAnimation ? boss.skeletonAnimation->current(0) : nullptr;
        return entry ? entry->animationName() : "";
    }
    // The one saucer the boss sends off 1.75 s after `mark`, from slot `from`.
    GP::Ufo* Attacker(size_t from) {
        // Call Mark when the boss's attack is set going and script the random start slot to `from`
        // beforehand.
        Before(1.75);
        EXPECT_TRUE(Alive("Ufo").empty());
        After(1.75);
        auto saucers = Alive("Ufo");
        if (saucers.size() != 1) {
            // The ASSERT macros return without a value and cannot be used in a function that
            // returns a pointer, so the failure is recorded here and the caller checks for null.
            ADD_FAILURE() << saucers.size() << " saucers";
            return nullptr;
        }
        ExpectNear(saucers[0]->position(), slots[from]->startPos->position());
        return saucers[0]->getComponent<GP::Ufo>();
    }
};

// The expected healths fit twice the level plus three: level 5 gives 13 and level 7 gives 17. The
// order of the cases matters, as level 7 has to follow level 5 to inherit the first boss.
TEST_F(BossTest, EachBossLevelShowsItsOwnBossAtFullHealth) {
    struct Case {
        int level;
        int boss;  // index into bosses
        int32_t health;
    };
    // A level without a boss of its own keeps the boss last fought.
    for (const Case c : {Case{10, 1, 23}, Case{15, 2, 33}, Case{5, 0, 13}, Case{7, 0, 17}}) {
        SCOPED_TRACE(c.level);
        // Shrinks the bar first, so that reaching the full width shows it was refilled.
        bosses[static_cast<size_t>(c.boss)]->healthBar->setLocalScale({0.2f, 1, 1});
        StartFight(c.level);
        ASSERT_EQ(bossLevel->GetCurrentShipBoss(), bosses[static_cast<size_t>(c.boss)]);
        for (size_t i = 0; i < bosses.size(); ++i)
            EXPECT_EQ(bosses[i]->node().activeInHierarchy(), static_cast<int>(i) == c.boss);
        EXPECT_EQ(Boss().health, c.health);
        EXPECT_EQ(Track0(Boss()), Anim::kBossIdle);
        Mark();
        After(GP::ShipBoss::kHealthBarTime);
        EXPECT_FLOAT_EQ(Boss().healthBar->localScale().x, GP::ShipBoss::kFullHealthBar);
    }
}

TEST_F(BossTest, RightAnswerHurtsTheBossThenAsksTheNextQuestion) {
    StartFight();
    GP::ResultBoard& board = Board(1, kAnswer);
    // A second board with another number shows that the tap removes the answer from the list and
    // leaves the 4.
    Board(3, 4);
    const Vec3 boardAt = board.node().position();
    // A copy, because lastQuest is overwritten when the next question comes.
    const Quest asked = level->lastQuest;
    // Any value other than 1000 would do; it lets the restart of the countdown be seen.
    level->_timeRemainToAutoAttack = 3;

    Mark();
    Press({boardAt.x, boardAt.y});  // the tap lands in the first of these frames
    EXPECT_FALSE(game->allowToFire);
    EXPECT_TRUE(game->currentAswerIsTrue);
    EXPECT_EQ(level->resultListOnScreen, std::vector<int32_t>{4});
    EXPECT_TRUE(world.platform().takeVibrations().empty());
    EXPECT_FLOAT_EQ(level->_timeRemainToAutoAttack, 1000);
    EXPECT_EQ(level->rocket->currentTarget.get(), &board.node());

    // The shot needs 1.5 s to reach the board, and until then neither board nor boss changes.
    Before(1.5);
    EXPECT_TRUE(board.node().activeSelf());
    EXPECT_EQ(Boss().health, 13);
    EXPECT_EQ(Booms(), 0u);
    After(1.5);
    EXPECT_FALSE(board.node().activeSelf());
    EXPECT_EQ(Boss().health, 12);
    EXPECT_EQ(Track0(Boss()), Anim::kBossScare);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"ROCKET_FIRE", "SMALL_BOMB", "ENEMY_SCARE"}));
    ASSERT_EQ(Booms(), 1u);
    ExpectNear(LastBoom()->position(), boardAt);
    ExpectNear(LastBoom()->localScale(), {0.6f, 0.6f, 0});

    const Vec3 aboveBoss = kBossAt + Vec3{0, 1, 0};
    // After the hit on the board come three larger bursts above the boss, 0.15 s apart.
    for (double t : {1.65, 1.8, 1.95}) {
        SCOPED_TRACE(t);
        const size_t booms = Booms();
        Before(t);
        EXPECT_EQ(Booms(), booms);
        After(t);
        ASSERT_EQ(Booms(), booms + 1);
        ExpectNear(LastBoom()->position(), aboveBoss);
        ExpectNear(LastBoom()->localScale(), {1.5f, 1.5f, 0});
    }
    // Three bursts bring two bomb sounds, not three.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"SMALL_BOMB", "SMALL_BOMB"}));
    EXPECT_FALSE(board.ufoStartPos->hasOneUfoOnThisPos);
    // The full width 1.1 times the 12 of 13 health points left, about 1.015.
    EXPECT_NEAR(Boss().healthBar->localScale().x, 1.1 * 12 / 13, 1e-5);

    // Shots stay locked and the question stays the same until one second after the last burst at
    // 1.95.
    Before(2.95);
    EXPECT_FALSE(game->allowToFire);
    EXPECT_TRUE(level->lastQuest.CompareWith(asked));
    After(2.95);
    EXPECT_TRUE(game->allowToFire);
    EXPECT_FALSE(level->lastQuest.CompareWith(asked));
    EXPECT_EQ(Track0(Boss()), Anim::kBossIdle);
    EXPECT_EQ(game->currentGameState, GameState::PLAYING);
}

TEST_F(BossTest, KillingAnswerDestroysTheBossAndWinsOneSecondLater) {
    StartFight();
    Boss().health = 1;
    GP::ResultBoard& board = Board(0, kAnswer);
    // Calling OnSingleTap directly goes past the touch picker, which otherwise gives the rocket
    // its target, so the test sets it by hand.
    level->rocket->currentTarget = board.node().handle();
    Mark();
    board.OnSingleTap();

    After(1.5);
    EXPECT_EQ(Boss().health, 0);
    TakeSounds();
    After(1.8);
    // The one burst is the board's own from 1.5; the two bomb sounds still play although their
    // bursts are left out.
    EXPECT_EQ(Booms(), 1u) << "no burst on a boss already at 0";
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"SMALL_BOMB", "SMALL_BOMB"}));
    EXPECT_TRUE(Boss().node().activeSelf());

    After(1.95);
    EXPECT_FALSE(Boss().node().activeSelf());
    // Five bombs sound at the same moment, in place of the third small burst.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>(5, "BOMB"));
    const Vec3 aboveBoss = kBossAt + Vec3{0, 1, 0};
    // The board's burst from 1.5 is still on screen, and the large one above the boss is the
    // second.
    ASSERT_EQ(Booms(), 2u);
    ExpectNear(LastBoom()->position(), aboveBoss);
    ExpectNear(LastBoom()->localScale(), {2, 2, 0});
    ASSERT_EQ(Alive("Flash").size(), 1u);
    ExpectNear(Alive("Flash")[0]->localScale(), {3, 3, 0});

    Before(2.95);
    EXPECT_EQ(game->currentGameState, GameState::PLAYING);
    After(2.95);
    EXPECT_EQ(game->currentGameState, GameState::STOP);
    EXPECT_FALSE(level->IsFightingWithBoss());
    EXPECT_FALSE(game->allowToFire);
    // Winning level 5 of grade 1 unlocks level 6 of the same grade.
    EXPECT_EQ(Core::GameBase::GetUnlockedLevel(1, 6), 1);
}

TEST_F(BossTest, FightLeftBeforeTheKillingBlowLandsIsNotWon) {
    StartFight();
    Boss().health = 1;
    GP::ResultBoard& board = Board(0, kAnswer);
    Mark();
    board.OnSingleTap();
    // The shot is still half a second from the board when the player leaves.
    After(1.0);
    // The pause screen's home button.
    game->currentGameState = GameState::STOP;
    level->OnEndGame();
    // Well past 2.95, when the win would have come had the fight gone on.
    After(3.5);
    EXPECT_EQ(game->currentGameState, GameState::STOP);
    EXPECT_EQ(Alive("Flash").size(), 1u) << "the boss still goes down";
    EXPECT_EQ(Core::GameBase::GetUnlockedLevel(1, 6), 0);
}

TEST_F(BossTest, WrongAnswerSendsASaucerWithTheBoardsNumberAgainstAWonder) {
    StartFight();
    GP::ResultBoard& board = Board(2, 4);
    Board(4, 4);  // a second copy goes with the attacker
    Board(0, kAnswer);
    UfoStartPos& slot = *board.ufoStartPos;
    const Quest asked = level->lastQuest;
    level->rocket->currentTarget = board.node().handle();
    RandomScript scripted(world.random());
    scripted.script({0, 3});  // the boss's first smile; the attacker starts at slot 3

    Mark();
    board.OnSingleTap();
    EXPECT_FALSE(game->currentAswerIsTrue);
    EXPECT_EQ(world.platform().takeVibrations(), std::vector<int>{40});
    // The numbers were 4, 4 and 12; the tap took out one 4, and the saucer takes out the other
    // when it leaves.
    EXPECT_EQ(level->resultListOnScreen, (std::vector<int32_t>{4, kAnswer}));
    After(1.5);
    EXPECT_FALSE(board.node().activeSelf());
    EXPECT_EQ(Boss().health, 13);
    EXPECT_EQ(Track0(Boss()), Anim::kBossAttack);
    auto heard = TakeSounds();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "SMALL_BOMB");
    // The smile sound is picked at random, so only the start of its name is checked.
    EXPECT_EQ(heard[1].rfind("BOSS_SMILE_", 0), 0u) << heard[1];
    ExpectNear(LastBoom()->localScale(), {0.6f, 0.6f, 0});

    GP::Ufo* ufo = Attacker(3);
    ASSERT_NE(ufo, nullptr);
    // The saucer starts from slot 3 but takes over the tapped board's slot, and so becomes the one
    // that frees it.
    EXPECT_EQ(ufo->ufoStartPos, &slot);
    EXPECT_EQ(ufo->holdingNumber, 4);
    EXPECT_EQ(level->resultListOnScreen, std::vector<int32_t>{kAnswer});
    EXPECT_FALSE(game->allowToFire);

    // The saucer leaves at 1.75 and frees its slot 1.51 s into its attack, which makes 3.26.
    Before(3.26);
    EXPECT_TRUE(slot.hasOneUfoOnThisPos);
    After(3.26);
    EXPECT_FALSE(slot.hasOneUfoOnThisPos);
    Before(3.75);
    EXPECT_EQ(Track0(Boss()), Anim::kBossAttack);
    After(3.75);
    EXPECT_EQ(Track0(Boss()), Anim::kBossIdle);
    // A wrong answer keeps the question and costs the boss nothing.
    EXPECT_TRUE(level->lastQuest.CompareWith(asked));
    EXPECT_EQ(Boss().health, 13);
}

// A board's timeline, or the saucer sent for it, frees its slot only while the slot is still
// that board's: here the slot is freed and taken again while the answer's timeline runs.
TEST_F(BossTest, ABoardOrItsSaucerFreesOnlyASlotThatIsStillItsOwn) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        StartFight();
        GP::ResultBoard& board = Board(2, right ? kAnswer : 4);
        UfoStartPos& slot = *board.ufoStartPos;
        level->rocket->currentTarget = board.node().handle();
        RandomScript scripted(world.random());
        if (!right) scripted.script({0, 3});  // the boss's smile; the attacker starts at slot 3
        Mark();
        board.OnSingleTap();
        After(1.5);
        // Frees and retakes the slot between the hit and the moment the timeline frees it, so the
        // board's ticket is out of date from here on.
        slot.Clear();
        const uint64_t now = slot.Take();
        if (!right) {
            GP::Ufo* ufo = Attacker(3);
            ASSERT_NE(ufo, nullptr);
            EXPECT_EQ(ufo->ufoStartPos, nullptr) << "the saucer takes no slot that is not the board's";
        }
        // Later than both freeing times, 1.95 after a right answer and 3.26 after a wrong one.
        After(3.3);
        EXPECT_TRUE(slot.hasOneUfoOnThisPos);
        EXPECT_EQ(slot.holder, now);
        // Lets the boss's remaining steps, up to 2.95 or 3.75, run out before the next round
        // prepares the same field.
        After(6);
        level->OnEndGame();
    }
}

TEST_F(BossTest, AWrongBoardBuzzesNothingWithVibrationOff) {
    // Stored in the world's preferences, which the constructor bound.
    Core::GameBase::VibrationSetting(false);
    StartFight();
    GP::ResultBoard& board = Board(2, 4);
    Board(0, kAnswer);
    level->rocket->currentTarget = board.node().handle();
    board.OnSingleTap();
    EXPECT_FALSE(game->currentAswerIsTrue);
    Mark();
    After(5.0);  // the attacker's saucer has struck too
    EXPECT_TRUE(world.platform().takeVibrations().empty());
}

TEST_F(BossTest, CountdownMakesTheBossAttackWithANumberlessSaucer) {
    StartFight();
    Board(0, kAnswer);
    level->_timeDistanceAutoAttack = 2;
    // Less than one frame of time is left, so the single frame below starts the attack.
    level->_timeRemainToAutoAttack = 0.005f;
    RandomScript scripted(world.random());
    scripted.script({0, 4});  // the boss's first smile; the attacker starts at slot 4
    world.runFrame(kDt);      // the countdown runs out
    Mark();
    EXPECT_FALSE(game->allowToFire);
    EXPECT_FLOAT_EQ(level->_timeRemainToAutoAttack, 2);

    // The boss waits as long as a shot would fly, so its attack keeps the times of a wrong answer:
    // 1.5 for the boss, 1.75 for the saucer.
    Before(1.5);
    EXPECT_EQ(Track0(Boss()), Anim::kBossIdle);
    After(1.5);
    EXPECT_EQ(Track0(Boss()), Anim::kBossAttack);
    GP::Ufo* ufo = Attacker(4);
    ASSERT_NE(ufo, nullptr);
    // No board was tapped, so the saucer has no slot to free and no number to take from the list.
    EXPECT_EQ(ufo->ufoStartPos, nullptr);
    EXPECT_EQ(ufo->holdingNumber, 0);
    EXPECT_FALSE(game->currentAswerIsTrue);
    EXPECT_EQ(level->resultListOnScreen, std::vector<int32_t>{kAnswer});
    After(3.75);
    EXPECT_EQ(Track0(Boss()), Anim::kBossIdle);
    EXPECT_EQ(Boss().health, 13);
}

TEST_F(BossTest, AnswersOutsidePlayDoNothing) {
    StartFight();
    GP::ResultBoard& board = Board(0, kAnswer);
    game->currentGameState = GameState::STOP;
    board.OnSingleTap();
    Mark();
    // Long enough for the whole timeline of a right answer, which ends at 2.95.
    After(4);
    EXPECT_TRUE(board.node().activeSelf());
    EXPECT_EQ(Boss().health, 13);
    EXPECT_EQ(Booms(), 0u);
}

TEST_F(BossTest, TestWinsAtOnce) {
    StartFight();
    // Calls the win directly: no shot, no wait, just the large burst and the stopped game.
    bossLevel->Test();
    EXPECT_FALSE(bossLevel->node().activeSelf());
    EXPECT_EQ(game->currentGameState, GameState::STOP);
    ASSERT_EQ(Booms(), 1u);
    ExpectNear(LastBoom()->position(), kBossAt + Vec3{0, 1, 0});
    ExpectNear(LastBoom()->localScale(), {2, 2, 0});
}

}  // namespace
