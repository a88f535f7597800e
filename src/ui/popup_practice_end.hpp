#pragma once
// The end of a practice round: the facts learned today, the facts to come back to and the
// right answers out of those asked, read aloud when reading aloud is on.
#include <string>

#include "ui/popup_base.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class PopupPracticeEnd : public PopupBase {
public:
    engine::Text* learnedText = nullptr;
    engine::Text* comeBackText = nullptr;
    engine::Text* rightText = nullptr;

    void OnShowing() override;
    void OnShown() override;
    void OnClickBtnAgain();
    void OnClickBtnHome();

private:
    std::string spoken_;
};

}  // namespace corvane::Sumvale::UI
