#pragma once
// The grade choice; its buttons pop in one after the other.
#include <vector>

#include "ui/popup_base.hpp"

namespace corvane::Sumvale::UI {

class PopupSelectingGrade : public PopupBase {
public:
    // The grade buttons, in the order they pop in.
    std::vector<engine::Node*> btnList;
    static constexpr float kPopInStep = 0.05f;

    void OnShowing() override;
    void OnShown() override;
    void OnSelectGrade(int grade);
    void OnClickBtnBack();
};

}  // namespace corvane::Sumvale::UI
