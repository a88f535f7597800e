/*
 * Shows a level or a practice round on the in-game board: the quest, the timer, the kills or
 * answers and the wonders left. OnShowing puts the labels at their starting values, and the update
 * methods then overwrite them with what their callers pass in or what GameManager holds. The board
 * keeps no counts itself, and asks at each call whether a practice round or a boss fight is on.
 * Labels and buttons are checked for null before use.
 */
#include "ui/popup_in_game.hpp"

#include <cmath>
#include <cstdlib>

#include "core/grade_name.hpp"
#include "core/level_manager.hpp"
#include "core/texts.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "questions/quest.hpp"
#include "ui/popup_pause.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

namespace {

bool FightingWithBoss() {
    // False while there is no level, so the board then looks as in a normal stage.
    auto* level = Level();
    return level && level->_isFightingWithBoss;
}

// Saucers to shoot in a level, questions in a practice round.
int KillTarget() {
    auto* game = GameManager::Instance;
    if (game && game->IsPracticing()) return Core::PracticeRound::kQuestions;
    return Core::LevelManager::KillTarget(game ? game->currentSessionChoosingLevel : 0);
}

// At least two digits, the sign in front: 5 -> "05", -1 -> "-01".
std::string TwoDigits(int value) {
    std::string digits = std::to_string(std::abs(value));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string PopupInGame::GetQuestTypeString(QuestType questType) { return QuestSign(questType); }

std::string PopupInGame::QuestLine(const Quest& quest) {
    const std::string op = " " + GetQuestTypeString(quest.type) + " ";
    // Here secondNum is the result and not the second operand: 3 and 12 read as 3, the sign, then
    // "? = 12".
    if (quest.missingFactor) return std::to_string(quest.firstNum) + op + "? = " + std::to_string(quest.secondNum);
    std::string line = std::to_string(quest.firstNum) + op + std::to_string(quest.secondNum);
    // The second step shows only its second number, with the first step's sign.
    if (quest.additionQuest) line += op + std::to_string(quest.additionQuest->secondNum);
    return line;
}

std::string PopupInGame::TimerLine(float remainTime) {
    // 75.5 seconds gives 1 whole minute and 75 % 60 = 15, shown as "01 : 15". Fractions are cut,
    // so the last part of a second already reads "00 : 00".
    const int minutes = static_cast<int>(std::floor(remainTime / 60.0f));
    const int seconds = static_cast<int>(remainTime) % 60;
    return TwoDigits(minutes) + " : " + TwoDigits(seconds);
}

void PopupInGame::OnShowing() {
    gamePaused = false;
    if (btnPause) btnPause->setActive(true);
    if (btnPlay) btnPlay->setActive(false);
    if (questText) questText->text = "";
    if (auto* game = GameManager::Instance; game && titleText)
        titleText->text = game->IsPracticing()
                              ? Tr("PRACTICE") + " - " + Core::GradeName(game->currentSessionChoosingGrade)
                              : Core::GradeName(game->currentSessionChoosingGrade) + " - " +
                                    std::to_string(game->currentSessionChoosingLevel);
    // A boss stage keeps the wonders counted at the end of the normal stage.
    if (!FightingWithBoss() && remainWonderText) remainWonderText->text = "5/5";
    if (remainUfoText) remainUfoText->text = "0/" + std::to_string(KillTarget());
}

void PopupInGame::ShowNextQuest(const Quest& quest) {
    // The label's parent is switched, so whatever stands beside the count goes with it. Deciding
    // this at every quest brings it back with the first one outside a boss fight.
    if (remainUfoText && remainUfoText->node().parent()) remainUfoText->node().parent()->setActive(!FightingWithBoss());
    if (!questText) return;
    engine::Node& questNode = questText->node();
    questNode.setActive(false);
    questText->text = QuestLine(quest);
    // The previous quest's tween ends at full size, so the scale is set back to a quarter for each
    // new one. It then grows to 1 in half a second, and OutBack carries it slightly past 1 before
    // it settles.
    questNode.setLocalScale(engine::Vec3{0.25f, 0.25f, 0.25f});
    questNode.setActive(true);
    world().tweens().scale(questNode, 1.0f, 0.5f).setEase(engine::Ease::OutBack);
}

void PopupInGame::HideQuest() {
    if (!questText) return;
    questText->text = "";
    // ShowNextQuest activates the node again.
    questText->node().setActive(false);
}

void PopupInGame::UpdateBoardInfo(int killedUfo, int remainWonder) {
    // A practice round counts the questions answered.
    if (auto* game = GameManager::Instance; game && game->IsPracticing()) killedUfo = game->practice.asked();
    if (remainUfoText) remainUfoText->text = std::to_string(killedUfo) + "/" + std::to_string(KillTarget());
    UpdateRemainWonder(remainWonder);
}

void PopupInGame::UpdateRemainWonder(int remainWonder) {
    // The total is written out here and again in OnShowing's "5/5"; the two have to change
    // together.
    if (remainWonderText) remainWonderText->text = std::to_string(remainWonder) + "/5";
}

void PopupInGame::UpdateTimmerBar(float remainTime, float percentToUpate) {
    // The fill is taken as given and not worked out from remainTime, so the caller has to keep bar
    // and clock in step.
    if (progressImage) progressImage->fillAmount = percentToUpate;
    if (timmerText) timmerText->text = TimerLine(remainTime);
}

void PopupInGame::OnClickBtnQuestion() {
    if (auto* level = Level()) level->SpeakQuestAgain();
}

void PopupInGame::OnClickBtnPause() {
    // The board stays shown beneath the pause. Time stands still until something sets the scale
    // back to 1, as PopupEndgame::OnShowing does when it closes a pause.
    ShowPopup(&UiManager::popupPause);
    // Game time stops; the buttons run on unscaled time and keep working.
    world().clock().setTimeScale(0);
}

}  // namespace corvane::Sumvale::UI
