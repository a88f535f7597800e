#pragma once
// The list of the languages, each written in its own script: a tap uses the language at once,
// saves it as the playing child's and says its name in its voice; Back goes to the settings.
#include <vector>

#include "core/texts.hpp"
#include "ui/popup_base.hpp"

namespace engine {
class Image;
}

namespace corvane::Sumvale::UI {

class PopupLanguage : public PopupBase {
public:
    struct Choice {
        Language language;
        engine::Image* face = nullptr;
    };
    std::vector<Choice> choices;

    void OnShowing() override { UpdateContent(); }
    // The language in use wears white, the others the buttons' gold.
    void UpdateContent() override;
    void OnChoose(Language language);
    void OnClickBtnBack();
};

}  // namespace corvane::Sumvale::UI
