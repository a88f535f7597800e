#pragma once
// The difficulty choice, which starts the level.
#include "ui/popup_base.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class PopupSelectMode : public PopupBase {
public:
    engine::Text* levelText = nullptr;

    void OnShowing() override {}
    void OnClickBtnSelectMode(int gameMode);
    void OnClickBtnBack();
};

}  // namespace corvane::Sumvale::UI
