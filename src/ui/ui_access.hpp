#pragma once
// Shortcuts the popups use to reach the game controller and the popup holder. Every
// popup may be built into a scene without a controller (tests, tools), so each reads
// as null when its link is missing.
#include "core/game_manager.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::UI {

inline Core::GameManager* Game() { return Core::GameManager::Instance; }

inline Core::UiManager* Ui() {
    Core::GameManager* game = Game();
    return game ? game->uiManager : nullptr;
}

inline Core::LevelManager* Level() {
    Core::GameManager* game = Game();
    return game ? game->levelManager : nullptr;
}

inline Core::SoundManager* Sound() {
    Core::GameManager* game = Game();
    return game ? game->soundManager : nullptr;
}

// Shows or hides the popup a UiManager field names, if both are there.
template <class Popup>
void ShowPopup(Popup* Core::UiManager::*field) {
    if (Core::UiManager* ui = Ui(); ui && ui->*field) (ui->*field)->Show();
}
template <class Popup>
void HidePopup(Popup* Core::UiManager::*field) {
    if (Core::UiManager* ui = Ui(); ui && ui->*field) (ui->*field)->Hide();
}

}  // namespace corvane::Sumvale::UI
