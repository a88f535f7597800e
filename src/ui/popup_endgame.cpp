#include "ui/popup_endgame.hpp"

#include <algorithm>

#include "core/game_base.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "core/texts.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/wonder.hpp"
#include "ui/popup_home.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/popup_pause.hpp"
#include "ui/popup_select_level.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

// A pause pressed in the very frame the level ended is already up: the end screen takes
// its place, and time runs again so its buttons can go on.
void PopupEndgame::OnShowing() {
    if (UiManager* ui = Ui(); ui && ui->popupPause && ui->popupPause->IsShown()) {
        ui->popupPause->Hide();
        world().clock().setTimeScale(1);
    }
    Core::LevelManager* level = Level();
    if (type != EndGameType::WIN || !subtitleText || !level) return;
    const auto& wonders = level->wonderList;
    // A null entry is not counted as standing but still counts in the total, so four living
    // wonders and one null read as 4 of 5.
    const auto standing = std::count_if(wonders.begin(), wonders.end(), [](const GamePlay::Wonder* wonder) {
        return wonder && wonder->state == WonderState::LIVING;
    });
    subtitleText->text = SavedLine(static_cast<int>(standing), static_cast<int>(wonders.size()));
}

std::string PopupEndgame::SavedLine(int standing, int total) {
    if (standing >= total) return Tr("You saved the town!");
    return Texts::Fill(TrN("You saved {0} of {1} landmark!", "You saved {0} of {1} landmarks!",
                           static_cast<unsigned long>(std::max(total, 0))),
                       {std::to_string(standing), std::to_string(total)});
}

void PopupEndgame::OnShown() {
    const bool win = type == EndGameType::WIN;
    Core::PlayFx(win ? SoundType::WIN : SoundType::LOSE);
    // The box's title, heard by a child who cannot read it yet.
    if (Core::SoundManager* sound = Core::Sound()) sound->Speak(win ? Tr("Well done!") : Tr("Try again!"));
}

// Both buttons go through the interstitial hook, which may show an ad first.
void PopupEndgame::OnClickBtnHome() {
    if (auto* game = GameManager::Instance) game->ShowAdsInter([this] { GoHome(); });
}

void PopupEndgame::OnClickBtnContinue() {
    if (auto* game = GameManager::Instance) game->ShowAdsInter([this] { GoOn(); });
}

void PopupEndgame::GoHome() {
    if (auto* game = GameManager::Instance) game->AbandonLevel();
    HidePopup(&UiManager::popupInGame);
    Hide();
    ShowPopup(&UiManager::popupHome);
}

void PopupEndgame::GoOn() {
    HidePopup(&UiManager::popupInGame);
    Hide();
    auto* game = GameManager::Instance;
    if (!game) return;
    if (type != EndGameType::WIN) {
        game->PrepareGame(false);  // the same level again
        return;
    }
    // This takes the level just won, so it has to run before the counters below move on.
    Core::GameBase::SetUnlockedLevel(game->currentSessionChoosingGrade, game->currentSessionChoosingLevel, true);
    // Levels run from 1 to 15: after grade 1 level 15 comes grade 2 level 1. Winning grade 2 level
    // 15 gives grade 3, which is past the last playable grade, so the level list opens instead of
    // a new game.
    if (++game->currentSessionChoosingLevel > kLastLevel) {
        ++game->currentSessionChoosingGrade;
        game->currentSessionChoosingLevel = 1;
    }
    if (game->currentSessionChoosingGrade > kLastPlayableGrade) {
        ShowPopup(&UiManager::popupSelectingLevel);
        return;
    }
    game->PrepareGame(false);
}

}  // namespace corvane::Sumvale::UI
