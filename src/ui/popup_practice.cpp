#include "ui/popup_practice.hpp"

#include "ui/popup_home.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

// The popup stays up, as the mode choice does, until the fade has covered it.
void PopupPractice::OnSelectGrade(int grade) {
    if (auto* game = GameManager::Instance) game->StartPractice(grade);
}

void PopupPractice::OnClickBtnBack() {
    Hide();
    ShowPopup(&UiManager::popupHome);
}

}  // namespace corvane::Sumvale::UI
