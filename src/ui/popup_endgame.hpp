#pragma once
// The end of a level, won or lost: the jingle, how much of the town was saved, then home
// or continue.
#include <string>

#include "core/enums.hpp"
#include "ui/popup_base.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class PopupEndgame : public PopupBase {
public:
    EndGameType type = EndGameType::WIN;
    // A won level says here how many landmarks still stand.
    engine::Text* subtitleText = nullptr;
    static constexpr int kLastLevel = 15;
    // Past this grade there is no level to go on to yet.
    static constexpr int kLastPlayableGrade = 2;

    void OnShowing() override;
    void OnShown() override;
    void OnClickBtnHome();
    void OnClickBtnContinue();
    // The line for a won level with `standing` of `total` landmarks left.
    static std::string SavedLine(int standing, int total);

private:
    void GoHome();
    void GoOn();
};

}  // namespace corvane::Sumvale::UI
