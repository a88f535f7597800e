/*
 * Stores the tapped grade in the game manager and moves on to the level list, or back to the home
 * popup. OnShowing shrinks the buttons to half size before they are seen, and OnShown grows them
 * back.
 */
#include "ui/popup_selecting_grade.hpp"

#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "services/analytics_manager.hpp"
#include "ui/popup_home.hpp"
#include "ui/popup_select_level.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

void PopupSelectingGrade::OnShowing() {
    for (engine::Node* button : btnList)
        if (button) button->setLocalScale(engine::Vec3{1, 1, 1} * 0.5f);
}

void PopupSelectingGrade::OnShown() {
    for (size_t i = 0; i < btnList.size(); ++i) {
        if (!btnList[i]) continue;
        // The first button starts at once and the third after 0.1 s, while the first is still
        // growing.
        world()
            .tweens()
            .scale(*btnList[i], engine::Vec3{1, 1, 1}, 0.25f)
            .setEase(engine::Ease::OutBack)
            .setDelay(static_cast<float>(i) * kPopInStep);
    }
}

void PopupSelectingGrade::OnSelectGrade(int grade) {
    Hide();
    if (auto* game = GameManager::Instance) game->currentSessionChoosingGrade = grade;
    // The level list reads the new grade as it shows.
    ShowPopup(&UiManager::popupSelectingLevel);
    Utils::AnalyticsManager::LogEventChoosingGrade(grade);
}

void PopupSelectingGrade::OnClickBtnBack() {
    Hide();
    ShowPopup(&UiManager::popupHome);
}

}  // namespace corvane::Sumvale::UI
