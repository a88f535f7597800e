#include "ui/ui_manager.hpp"

#include "ui/popups.hpp"

namespace corvane::Sumvale::UI {

std::array<NamedPopup, 10> UiManager::NamedPopups() const {
    return {{{"popupHome", popupHome},
             {"popupSelectingGrade", popupSelectingGrade},
             {"popupSelectingLevel", popupSelectingLevel},
             {"popupSetting", popupSetting},
             {"popupInGame", popupInGame},
             {"popupEndgameWin", popupEndgameWin},
             {"popupEndgameLose", popupEndgameLose},
             {"popupFeedback", popupFeedback},
             {"popupPause", popupPause},
             {"popupSelectMode", popupSelectMode}}};
}

void UiManager::OnPrepareGame() {
    if (popupSelectMode) popupSelectMode->Hide();
    if (popupInGame) popupInGame->Show();
}

}  // namespace corvane::Sumvale::UI
