/*
 * Fills the level grid for the grade held in the game manager and hands a tap on to the difficulty
 * popup. OnShowing sets the grade text and rebuilds the entries with their buttons at half size,
 * then OnShown grows them to full size in turn. A tap stores the level in the game manager, where
 * PopupSelectMode reads it, before the popups swap.
 */
#include "ui/popup_select_level.hpp"

#include <algorithm>
#include <string>

#include "core/game_base.hpp"
#include "core/grade_name.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "services/analytics_manager.hpp"
#include "services/child_records.hpp"
#include "ui/custom_button.hpp"
#include "ui/popup_endgame.hpp"
#include "ui/popup_select_mode.hpp"
#include "ui/popup_selecting_grade.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

namespace {
int ChosenGrade() {
    auto* game = GameManager::Instance;
    return game ? game->currentSessionChoosingGrade : 0;
}

// One won record is enough: lost tries before or after it change nothing.
bool RecordsHoldAWin(int grade, int level) {
    const auto ends = Utils::ChildRecords::LevelEnds(Utils::ChildRecords::Current().id);
    return std::any_of(ends.begin(), ends.end(), [&](const Utils::LevelEndRecord& end) {
        return end.grade == grade && end.level == level && end.outcome == Utils::LevelOutcome::WON;
    });
}

void SetActive(engine::Node* parent, size_t child, bool on) {
    if (engine::Node* node = parent->child(child)) node->setActive(on);
}
}  // namespace

bool PopupSelectLevel::IsLevelPassed(int grade, int level) {
    using Core::GameBase;
    // Level 4, for example, counts as passed once level 5 is stored unlocked.
    if (GameBase::IsUnlockStored(grade, level + 1)) return true;
    return level == PopupEndgame::kLastLevel &&
           (GameBase::IsUnlockStored(grade + 1, 1) || RecordsHoldAWin(grade, level));
}

void PopupSelectLevel::OnShowing() {
    if (gradeText) gradeText->text = Core::GradeName(ChosenGrade());
    UpdateContent();
}

void PopupSelectLevel::UpdateContent() {
    const int grade = ChosenGrade();
    if (comingSoon) comingSoon->setActive(grade == kClosedGrade);
    for (size_t i = 0; i < levelItems.size(); ++i) {
        engine::Node* entry = levelItems[i];
        engine::Node* levelButton = entry ? entry->child(0) : nullptr;
        if (!levelButton) continue;
        const int level = static_cast<int>(i) + 1;
        if (engine::Node* label = levelButton->child(0))
            if (auto* text = label->getComponent<engine::Text>()) text->text = std::to_string(level);
        SetActive(levelButton, 2, false);  // the badge
        SetActive(levelButton, 3, IsLevelPassed(grade, level));
        SetActive(levelButton, 4, level % kBossEvery == 0);
        if (auto* button = entry->getComponentInChildren<CustomButton>()) {
            // Enabled first, so an entry disabled for the closed grade comes back when another
            // grade is chosen.
            button->SetEnable();
            if (grade == kClosedGrade) button->SetDisable();
        }
        levelButton->setLocalScale(engine::Vec3{1, 1, 1} * 0.5f);
        if (auto* button = levelButton->getComponent<engine::Button>()) {
            // The buttons outlive a showing, so the old listener goes first; otherwise one tap
            // would run OnClickLevelItem once for each rebuild so far.
            button->onClick.removeAllListeners();
            button->onClick.addListener([this, level] { OnClickLevelItem(level); });
        }
    }
}

void PopupSelectLevel::OnShown() {
    for (size_t i = 0; i < levelItems.size(); ++i) {
        engine::Node* levelButton = levelItems[i] ? levelItems[i]->child(0) : nullptr;
        if (!levelButton) continue;
        // Entry 11 has i = 10 and starts after 0.3 s. Growing takes 0.25 s, so neighbouring
        // buttons overlap.
        world()
            .tweens()
            .scale(*levelButton, engine::Vec3{1, 1, 1}, 0.25f)
            .setEase(engine::Ease::OutBack)
            .setDelay(static_cast<float>(i) * kPopInStep);
    }
}

void PopupSelectLevel::OnClickLevelItem(int level) {
    auto* game = GameManager::Instance;
    if (game) game->currentSessionChoosingLevel = level;
    // Without a game manager the tap is still logged, with grade 0.
    Utils::AnalyticsManager::LogEventChoosingLevel(ChosenGrade(), level);
    Hide();
    ShowPopup(&UiManager::popupSelectMode);
}

void PopupSelectLevel::OnClickBtnBack() {
    Hide();
    ShowPopup(&UiManager::popupSelectingGrade);
}

}  // namespace corvane::Sumvale::UI
