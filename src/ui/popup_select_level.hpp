#pragma once
// The level choice: one entry per level of the chosen grade, rebuilt on every showing.
// Entry structure: its first child is the level button (a CustomButton); the button's
// first child shows the number and its third child is a badge that stays hidden.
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
    static constexpr float kPopInStep = 0.03f;
    // No level of this grade can be played yet.
    static constexpr int kClosedGrade = 3;

    void OnShowing() override;
    void OnShown() override;
    void UpdateContent() override;
    void OnClickBtnBack();
    bool IsLevelUnlocked(int /*levelId*/) const { return true; }
    void OnClickLevel() {}

private:
    void OnClickLevelItem(int level);
};

}  // namespace corvane::Sumvale::UI
