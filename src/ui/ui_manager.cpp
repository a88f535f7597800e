/*
 * Lists the popups by name for code that looks them up or treats them alike, and uses the same
 * list to switch presses on or off for the menus in one go.
 */
#include "ui/ui_manager.hpp"

#include "engine/ui.hpp"
#include "ui/popups.hpp"

namespace corvane::Sumvale::UI {

// Fields that are not set stay in the array as null popups, so callers test each pointer. The size
// 16 has to grow with a new row.
std::array<NamedPopup, 16> UiManager::NamedPopups() const {
    return {{{"popupHome", popupHome},
             {"popupSelectingGrade", popupSelectingGrade},
             {"popupSelectingLevel", popupSelectingLevel},
             {"popupSetting", popupSetting},
             {"popupInGame", popupInGame},
             {"popupEndgameWin", popupEndgameWin},
             {"popupEndgameLose", popupEndgameLose},
             {"popupFeedback", popupFeedback},
             {"popupPause", popupPause},
             {"popupSelectMode", popupSelectMode},
             {"popupParents", popupParents},
             {"popupProfiles", popupProfiles},
             {"popupParentGate", popupParentGate},
             {"popupPractice", popupPractice},
             {"popupPracticeEnd", popupPracticeEnd},
             {"popupLanguage", popupLanguage}}};
}

void UiManager::SetMenusTakePresses(bool on) {
    for (const NamedPopup& named : NamedPopups()) {
        PopupBase* popup = named.popup;
        if (!popup || popup == static_cast<PopupBase*>(popupInGame) || popup == static_cast<PopupBase*>(popupPause))
            continue;
        auto* group = popup->node().getComponent<engine::CanvasGroup>();
        // A popup without a group gets one on its first pass here, whether presses go on or off.
        if (!group) group = &popup->node().addComponent<engine::CanvasGroup>();
        group->interactable = on;
    }
}

// Each field is tested by itself, so a scene holding only some of the popups still works.
void UiManager::OnPrepareGame() {
    if (popupSelectMode) popupSelectMode->Hide();
    if (popupPractice) popupPractice->Hide();
    if (popupPracticeEnd) popupPracticeEnd->Hide();
    if (popupInGame) popupInGame->Show();
}

}  // namespace corvane::Sumvale::UI
