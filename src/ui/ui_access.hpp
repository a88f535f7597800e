#pragma once
// Shortcuts the popups use to reach the game controller and the popup holder. Every
// popup may be built into a scene without a controller (tests, tools), so each reads
// as null when its link is missing.
#include "core/game_links.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::UI {

using Core::GameManager;
using Core::Level;
using Core::Sound;
using Core::Ui;

// Shows or hides the popup a UiManager field names, if both are there.
template <class Popup>
void ShowPopup(Popup* UiManager::*field) {
    if (UiManager* ui = Ui(); ui && ui->*field) (ui->*field)->Show();
}
template <class Popup>
void HidePopup(Popup* UiManager::*field) {
    if (UiManager* ui = Ui(); ui && ui->*field) (ui->*field)->Hide();
}

}  // namespace corvane::Sumvale::UI
