/*
 * Turns a tap on a language into the new choice, recoloured faces and the language's own name
 * spoken aloud.
 */
#include "ui/popup_language.hpp"

#include "core/sound_manager.hpp"
#include "engine/ui.hpp"
#include "ui/language_choice.hpp"
#include "ui/popup_setting.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

void PopupLanguage::UpdateContent() {
    for (const Choice& choice : choices)
        if (choice.face)
            choice.face->color = engine::Color::hex(choice.language == Texts::InUse() ? 0xffffff : 0xffc93c);
}

void PopupLanguage::OnChoose(Language language) {
    // UpdateContent compares each face with Texts::InUse(), so the choice has to be made before
    // the recolouring.
    LanguageChoice::Choose(world(), language);
    UpdateContent();
    for (const Texts::LanguageInfo& info : Texts::Choosable())
        if (info.language == language)
            if (Core::SoundManager* sound = Core::Sound()) sound->Speak(info.ownName);
}

void PopupLanguage::OnClickBtnBack() {
    Hide();
    ShowPopup(&UiManager::popupSetting);
}

}  // namespace corvane::Sumvale::UI
