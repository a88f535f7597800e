#include "ui/popup_pause.hpp"

#include "engine/world.hpp"
#include "ui/popup_home.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

void PopupPause::OnClickBtnContinue() {
    world().clock().setTimeScale(1);
    Hide();
}

// The field is left as it is; the next preparation clears it.
void PopupPause::OnClickBtnHome() {
    world().clock().setTimeScale(1);
    Hide();
    if (auto* game = GameManager::Instance) game->AbandonLevel();
    HidePopup(&UiManager::popupInGame);
    ShowPopup(&UiManager::popupHome);
}

}  // namespace corvane::Sumvale::UI
