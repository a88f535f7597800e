#include "ui/ui_manager.hpp"

#include "ui/popups.hpp"

namespace corvane::Sumvale::UI {

void UiManager::OnPrepareGame() {
    if (popupSelectMode) popupSelectMode->Hide();
    if (popupInGame) popupInGame->Show();
}

}  // namespace corvane::Sumvale::UI
