/*
 * Presents the finished practice round and leads on to another round or back home. OnShowing takes
 * the figures from the game manager's round, fills the texts and prepares the spoken sentence;
 * OnShown then plays the win sound and speaks it, so it relies on OnShowing having run first.
 */
#include "ui/popup_practice_end.hpp"

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "services/child_records.hpp"
#include "ui/popup_home.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/popup_pause.hpp"
#include "ui/practice_texts.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

void PopupPracticeEnd::OnShowing() {
    // A pause pressed as the round ended gives way to the box.
    if (UiManager* ui = Ui(); ui && ui->popupPause && ui->popupPause->IsShown()) {
        ui->popupPause->Hide();
        // The pause popup restarts the clock in its own button handlers, which are bypassed here;
        // without this line game time would stay stopped.
        world().clock().setTimeScale(1);
    }
    auto* game = GameManager::Instance;
    // With no game manager the texts and spoken_ keep their earlier contents.
    if (!game) return;
    const Core::PracticeRound& round = game->practice;
    const auto learned = round.LearnedToday(Utils::ChildRecords::NowMs());
    const auto comeBack = round.ComeBackTo();
    if (learnedText) learnedText->text = PracticeTexts::FactsLine(learned);
    if (comeBackText) comeBackText->text = PracticeTexts::FactsLine(comeBack);
    if (rightText) rightText->text = PracticeTexts::RightOf(round.right(), round.asked());
    spoken_ = PracticeTexts::Spoken(learned.size(), comeBack.size(), round.right(), round.asked());
}

void PopupPracticeEnd::OnShown() {
    Core::PlayFx(SoundType::WIN);
    if (Core::SoundManager* sound = Core::Sound()) sound->Speak(spoken_);
}

void PopupPracticeEnd::OnClickBtnAgain() {
    auto* game = GameManager::Instance;
    if (!game) return;
    // The box stays up under the fade; the round's preparation takes it down.
    game->StartPractice(game->practice.grade());
}

void PopupPracticeEnd::OnClickBtnHome() {
    if (auto* game = GameManager::Instance) game->AbandonLevel();
    HidePopup(&UiManager::popupInGame);
    Hide();
    ShowPopup(&UiManager::popupHome);
}

}  // namespace corvane::Sumvale::UI
