#pragma once
// The level choice: one entry per level of the chosen grade, rebuilt on every showing.
// Entry structure: its first child is the level button (a CustomButton); the button's
// first child shows the number and its third child is a badge that stays hidden. Its
// fourth child is the star of a passed level, its fifth the face of a boss level.
#include <vector>

#include "ui/popup_base.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class PopupSelectLevel : public PopupBase {
public:
    // Entry i is level i + 1.
    std::vector<engine::Node*> levelItems;
    engine::Text* gradeText = nullptr;
    // Told under the grid while no level of the grade can be played yet.
    engine::Node* comingSoon = nullptr;
    static constexpr float kPopInStep = 0.03f;
    // No level of this grade can be played yet.
    static constexpr int kClosedGrade = 3;
    // Every fifth level ends in a boss stage.
    static constexpr int kBossEvery = 5;

    void OnShowing() override;
    void OnShown() override;
    void UpdateContent() override;
    void OnClickBtnBack();
    bool IsLevelUnlocked(int /*levelId*/) const { return true; }
    // The child playing has won the level: a win stores the next level unlocked (after the
    // last level, level 16 of the grade, or the next grade's first); the last level of the
    // last open grade may be known from the records alone.
    static bool IsLevelPassed(int grade, int level);
    void OnClickLevel() {}

private:
    void OnClickLevelItem(int level);
};

}  // namespace corvane::Sumvale::UI
