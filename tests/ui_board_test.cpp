// The in-game board's texts, and the pause popup over it.
#include <string>

#include "questions/quest.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace ui_testing;

// The text is compared whole, so the number of spaces counts as much as the digits and the sign.
struct QuestCase {
    Quest quest;
    const char* line;
};

class QuestOnTheBoard : public ::testing::TestWithParam<QuestCase> {};

TEST_P(QuestOnTheBoard, IsWrittenWithItsSign) {
    EXPECT_EQ(UI::PopupInGame::QuestLine(GetParam().quest), GetParam().line);
}

// A negative second number keeps its own minus after the sign, as in "1 + -1". The value 9, cast
// to a type unlike the four above it, gives no sign but keeps both spaces, hence the double space
// in "3  4".
INSTANTIATE_TEST_SUITE_P(Quests, QuestOnTheBoard,
                         ::testing::Values(QuestCase{Quest(12, 7, QuestType::CONG), "12 + 7"},
                                           QuestCase{Quest(7, 0, QuestType::TRU), "7 - 0"},
                                           QuestCase{Quest(1, -1, QuestType::CONG), "1 + -1"},
                                           QuestCase{Quest(3, 4, QuestType::NHAN), "3 x 4"},
                                           QuestCase{Quest(8, 2, QuestType::CHIA), "8 / 2"},
                                           QuestCase{Quest(3, 4, static_cast<QuestType>(9)), "3  4"},
                                           // The second step shows only its second number.
                                           QuestCase{Quest(3, 4, QuestType::CONG, Quest(4, 5, QuestType::TRU)),
                                                     "3 + 4 + 5"}));

TEST(Board, TimerReadsMinutesAndSeconds) {
    // Fractions of a second are dropped, not rounded: 65.7 is one minute and 5 whole seconds, and
    // 59.9 must not turn into "01 : 00".
    EXPECT_EQ(UI::PopupInGame::TimerLine(65.7f), "01 : 05");
    EXPECT_EQ(UI::PopupInGame::TimerLine(600.0f), "10 : 00");
    EXPECT_EQ(UI::PopupInGame::TimerLine(59.9f), "00 : 59");
}

TEST(Board, ShowingResetsTitleAndCounters) {
    UiScene s;
    s.game->currentSessionChoosingGrade = 2;
    s.game->currentSessionChoosingLevel = 15;
    auto* board = s.ui->popupInGame;
    // Moves the landmark counter off its full value first, so the "5/5" after Show proves a reset
    // and not a value left from the start.
    board->UpdateBoardInfo(3, 2);
    EXPECT_EQ(board->remainWonderText->text, "2/5");
    board->Show();
    EXPECT_EQ(board->titleText->text, "GRADE 2 - 15");
    EXPECT_EQ(board->remainUfoText->text, "0/34");
    EXPECT_EQ(board->remainWonderText->text, "5/5");
    EXPECT_EQ(board->questText->text, "");
    EXPECT_TRUE(board->btnPause->activeSelf());
    EXPECT_FALSE(board->btnPlay->activeSelf());
}

TEST(Pause, StopsGameTimeAndHomeLeavesTheLevel) {
    UiScene s;
    // The fixture's first frame shows the home popup. Hiding it here lets the last check prove
    // that btnHome brought it back.
    s.ui->popupHome->Hide();
    s.ui->popupInGame->Show();
    // Set by hand so that STOP at the end is a real change of state.
    s.game->currentGameState = GameState::PLAYING;
    s.click(s.ui->popupInGame, "btnPause");
    EXPECT_TRUE(s.ui->popupPause->IsShown());
    EXPECT_EQ(s.world.clock().timeScale(), 0.0f);

    s.click(s.ui->popupPause, "btnContinue");  // buttons work with game time stopped
    EXPECT_FALSE(s.ui->popupPause->IsShown());
    EXPECT_EQ(s.world.clock().timeScale(), 1.0f);

    s.click(s.ui->popupInGame, "btnPause");
    s.click(s.ui->popupPause, "btnHome");
    // Leaving through the pause popup has to restart game time as btnContinue does, or the zero
    // scale would outlast the level.
    EXPECT_EQ(s.world.clock().timeScale(), 1.0f);
    EXPECT_EQ(s.game->currentGameState, GameState::STOP);
    EXPECT_FALSE(s.ui->popupInGame->IsShown());
    EXPECT_TRUE(s.ui->popupHome->IsShown());
}

}  // namespace
