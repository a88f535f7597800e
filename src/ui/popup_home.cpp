#include "ui/popup_home.hpp"

#include "core/sound_manager.hpp"
#include "ui/popup_feedback.hpp"
#include "ui/popup_selecting_grade.hpp"
#include "ui/popup_setting.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

void PopupHome::OnShowing() {
    if (auto* sound = Sound()) sound->PlayBackgroundSound(SoundType::BG_SOUND_DEFAULT);
}

void PopupHome::OnClickBtnPlay() {
    Hide();
    ShowPopup(&Core::UiManager::popupSelectingGrade);
}

void PopupHome::OnClickBtnSetting() {
    Hide();
    ShowPopup(&Core::UiManager::popupSetting);
}

// Over the home screen, which stays shown beneath it.
void PopupHome::OnClickBtnFeedback() { ShowPopup(&Core::UiManager::popupFeedback); }

}  // namespace corvane::Sumvale::UI
