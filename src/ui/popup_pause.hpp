#pragma once
// Shown over the board while game time stands still.
#include "ui/popup_base.hpp"

namespace corvane::Sumvale::UI {

class PopupPause : public PopupBase {
public:
    void OnShowing() override {}
    void OnClickBtnContinue();
    void OnClickBtnHome();
};

}  // namespace corvane::Sumvale::UI
