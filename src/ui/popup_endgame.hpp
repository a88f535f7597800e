#pragma once
// The end of a level, won or lost: the jingle, then home or continue.
#include "core/enums.hpp"
#include "ui/popup_base.hpp"

namespace corvane::Sumvale::UI {

class PopupEndgame : public PopupBase {
public:
    EndGameType type = EndGameType::WIN;
    static constexpr int kLastLevel = 15;
    // Past this grade there is no level to go on to yet.
    static constexpr int kLastPlayableGrade = 2;

    void OnShowing() override;
    void OnShown() override;
    void OnClickBtnHome();
    void OnClickBtnContinue();

private:
    void GoHome();
    void GoOn();
};

}  // namespace corvane::Sumvale::UI
