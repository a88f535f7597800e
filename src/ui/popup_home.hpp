#pragma once
// The home screen: play, settings and feedback.
#include "ui/popup_base.hpp"

namespace corvane::Sumvale::UI {

class PopupHome : public PopupBase {
public:
    void OnShowing() override;
    void OnClickBtnPlay();
    void OnClickBtnSetting();
    void OnClickBtnFeedback();
};

}  // namespace corvane::Sumvale::UI
