// Where the end screen's continue button leads, and what it saves on the way.
#include <string>

#include "core/level_manager.hpp"
#include "engine/random.hpp"
#include "gameplay/wonder.hpp"
#include "ui/custom_button.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace ui_testing;

// Shows the win and lose popups in a UiScene, presses their buttons and reads back the session's
// grade and level, the visible popups, the saved store and the sounds played. Tables of cases
// drive the continue button and the win popup's subtitle. The session's choice, or the level with
// its wonders, is set up before the popup is shown. The last test compares random generators to
// see that the confetti leaves the game's own draws alone.
struct ContinueCase {
    EndGameType outcome;
    int grade, level;
    int nextGrade, nextLevel;
    bool prepares;          // a fade-in toward a level starts
    const char* unlockKey;  // written by the button, or null
};

class EndgameContinue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(EndgameContinue, LeadsOnAndSaves) {
    const ContinueCase c = GetParam();
    UiScene s;
    s.game->currentSessionChoosingGrade = c.grade;
    s.game->currentSessionChoosingLevel = c.level;
    s.game->currentGameMode = GameMode::HARD;
    s.ui->popupHome->Hide();
    s.ui->popupInGame->Show();
    auto* popup = c.outcome == EndGameType::WIN ? s.ui->popupEndgameWin : s.ui->popupEndgameLose;
    popup->Show();
    s.step();
    // Taken after the popup is shown and stepped, so that a later difference in the store can only
    // come from the click.
    const auto keysBefore = s.store.all();

    s.click(popup, "btnContinue");
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(s.ui->popupInGame->IsShown());
    EXPECT_EQ(s.game->currentSessionChoosingGrade, c.nextGrade);
    EXPECT_EQ(s.game->currentSessionChoosingLevel, c.nextLevel);
    EXPECT_EQ(s.game->currentGameMode, GameMode::HARD);
    // Comparing the two truth values checks both directions: the fade-in must run when a level
    // follows, and must not when the level list shows instead.
    EXPECT_EQ(s.fading->_anim->currentClip() == "fadingIn", c.prepares);
    // The key names the level just won, not the next one: a win at grade 1, level 3 writes
    // LEVEL_UNLOCKED_1_3 although the session moves on to level 4. After a loss the whole store
    // must equal the earlier copy.
    if (c.unlockKey) {
        EXPECT_EQ(s.store.getInt(c.unlockKey, 0), 1);
    } else {
        EXPECT_EQ(s.store.all(), keysBefore);
    }
    // Past the last playable grade the level list shows, every level closed.
    const bool listShown = !c.prepares;
    ASSERT_EQ(s.ui->popupSelectingLevel->IsShown(), listShown);
    if (listShown) {
        // The button sits on the first child of each entry, not on the entry itself.
        for (engine::Node* entry : s.ui->popupSelectingLevel->levelItems)
            EXPECT_FALSE(entry->child(0)->getComponent<UI::CustomButton>()->isInteractable());
    }
}

// A win at level 15 moves on to level 1 of the next grade, so -1 and 15 become 0 and 1. From grade
// 2 the session still moves to grade 3, but no level is prepared. A loss keeps grade and level,
// even at 15.
INSTANTIATE_TEST_SUITE_P(Outcomes, EndgameContinue,
                         ::testing::Values(ContinueCase{EndGameType::WIN, 1, 3, 1, 4, true, "LEVEL_UNLOCKED_1_3"},
                                           ContinueCase{EndGameType::WIN, -1, 15, 0, 1, true, "LEVEL_UNLOCKED_-1_15"},
                                           ContinueCase{EndGameType::WIN, 2, 15, 3, 1, false, "LEVEL_UNLOCKED_2_15"},
                                           ContinueCase{EndGameType::LOSE, 2, 15, 2, 15, true, nullptr},
                                           ContinueCase{EndGameType::LOSE, 0, 7, 0, 7, true, nullptr}));

TEST(Endgame, JinglePlaysOnEveryShowingAndHomeKeepsTheChoice) {
    UiScene s;
    s.game->currentSessionChoosingGrade = 1;
    s.game->currentSessionChoosingLevel = 6;
    // The win popup comes twice in a row, so a jingle that played only on the first showing would
    // fail here. Clearing the list each time leaves just the sounds of the current showing.
    for (auto* popup : {s.ui->popupEndgameWin, s.ui->popupEndgameWin, s.ui->popupEndgameLose}) {
        s.played.clear();
        popup->Show();
        EXPECT_EQ(s.played, std::vector<std::string>{popup->type == EndGameType::WIN ? "WIN" : "LOSE"});
        s.step();
        s.click(popup, "btnHome");
        EXPECT_TRUE(s.ui->popupHome->IsShown());
        EXPECT_FALSE(popup->IsShown());
    }
    EXPECT_EQ(s.game->currentSessionChoosingGrade, 1);
    EXPECT_EQ(s.game->currentSessionChoosingLevel, 6);
}

struct SavedCase {
    int wrecked;
    const char* line;
};

class WinLine : public ::testing::TestWithParam<SavedCase> {};

TEST_P(WinLine, SaysHowMuchOfTheTownStillStands) {
    const SavedCase c = GetParam();
    UiScene s;
    engine::Scene& scene = *s.world.activeScene();
    auto& level = scene.createNode("LevelManager").addComponent<Core::LevelManager>();
    // The level must be in place before Show, because the subtitle is read right after it, without
    // a step in between.
    s.game->levelManager = &level;
    for (int i = 0; i < 5; ++i) {
        auto& wonder =
            scene.createNode("Wonder" + std::to_string(i)).addComponent<corvane::Sumvale::GamePlay::Wonder>();
        // The first wonders are the wrecked ones: with 2 wrecked, numbers 0 and 1 are dead and 2,
        // 3 and 4 live, which gives "3 of 5".
        wonder.state = i < c.wrecked ? WonderState::DEATH : WonderState::LIVING;
        level.wonderList.push_back(&wonder);
    }
    s.ui->popupEndgameWin->Show();
    EXPECT_EQ(s.ui->popupEndgameWin->subtitleText->text, c.line);
}

INSTANTIATE_TEST_SUITE_P(Towns, WinLine,
                         ::testing::Values(SavedCase{0, "You saved the town!"},
                                           SavedCase{2, "You saved 3 of 5 landmarks!"},
                                           SavedCase{4, "You saved 1 of 5 landmarks!"}));

// Shapes drawn on the end screens' dim layer besides the dim itself.
std::vector<engine::Vec2> OverTheDim(engine::World& world) {
    std::vector<engine::Vec2> shapes;
    // Size tells the pieces from the dim: only shapes whose axisX is shorter than 4 world units
    // count.
    for (const engine::Primitive& p : world.drawList().primitives())
        if (p.layer == Layout::kLayerOverlay && p.axisX.length() < 4) shapes.push_back(p.center);
    return shapes;
}

TEST(Endgame, AWinRainsConfettiWithoutDrawingFromTheGamesGenerator) {
    UiScene s;
    // This is a copy, so it stays at this point of the sequence whatever the world's generator
    // does later.
    const engine::Random untouched = s.world.random();
    s.ui->popupEndgameWin->Show();
    s.wait(1.0f);
    const auto now = OverTheDim(s.world);
    EXPECT_GT(now.size(), 20u);
    s.step();
    EXPECT_NE(OverTheDim(s.world), now) << "the pieces fall";
    // Drawing from copies leaves the world's generator as it is. The two numbers agree when
    // nothing has drawn from it since the first copy; a single draw by the confetti would put them
    // one step apart.
    engine::Random game = s.world.random(), fresh = untouched;
    EXPECT_EQ(game.next(), fresh.next());

    // The win popup goes first, so that its confetti cannot be counted against the lose popup.
    s.ui->popupEndgameWin->Hide();
    s.ui->popupEndgameLose->Show();
    s.wait(1.0f);
    EXPECT_TRUE(OverTheDim(s.world).empty()) << "a lost level has none";
}

}  // namespace
