#include "ui/popup_select_mode.hpp"

#include "services/analytics_manager.hpp"
#include "ui/popup_select_level.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

// The popup stays up, buttons live, until the covered screen swaps it for the board.
void PopupSelectMode::OnClickBtnSelectMode(int gameMode) {
    auto* game = GameManager::Instance;
    if (!game) return;
    game->currentGameMode = static_cast<GameMode>(gameMode);
    game->PrepareGame(false);
    Utils::AnalyticsManager::LogEventChoosingMode(game->currentSessionChoosingGrade, game->currentSessionChoosingLevel,
                                                  gameMode);
}

void PopupSelectMode::OnClickBtnBack() {
    ShowPopup(&UiManager::popupSelectingLevel);
    Hide();
}

}  // namespace corvane::Sumvale::UI
