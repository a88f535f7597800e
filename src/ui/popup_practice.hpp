#pragma once
// Practice's grade choice: each grade's facts, every grade open; a grade starts a round.
#include <vector>

#include "ui/popup_base.hpp"

namespace corvane::Sumvale::UI {

class PopupPractice : public PopupBase {
public:
    std::vector<engine::Node*> btnList;

    void OnSelectGrade(int grade);
    void OnClickBtnBack();
};

}  // namespace corvane::Sumvale::UI
