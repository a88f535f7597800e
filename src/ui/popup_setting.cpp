/*
 * Shows four saved switches and flips them on a tap. Each Change method stores the opposite value
 * first, then has UpdateContent redraw all the toggles from the stored settings, and last brings
 * the sound now playing into line. The popup keeps no copy of a setting, so the icons follow what
 * is stored.
 */
#include "ui/popup_setting.hpp"

#include "core/game_base.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/platform.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "ui/popup_home.hpp"
#include "ui/popup_language.hpp"
#include "ui/popup_parent_gate.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

using Core::GameBase;

namespace {
// A toggle that is missing or has no icon holder is skipped, so a layout may leave one out.
void ShowToggle(engine::Node* toggle, bool on) {
    engine::Node* icons = toggle ? toggle->child(0) : nullptr;
    if (!icons) return;
    if (engine::Node* onIcon = icons->child(0)) onIcon->setActive(on);
    if (engine::Node* offIcon = icons->child(1)) offIcon->setActive(!on);
}

int ChosenGrade() {
    auto* game = GameManager::Instance;
    return game ? game->currentSessionChoosingGrade : 0;
}
}  // namespace

void PopupSetting::OnShowing() { UpdateContent(); }

void PopupSetting::OnShown() {
    if (!body) return;
    // Set back on every showing, so the pop starts from the same size. OutBack carries the panel a
    // little past full size before it settles.
    body->setLocalScale(engine::Vec3{1, 1, 1} * 0.9f);
    world().tweens().scale(*body, engine::Vec3{1, 1, 1}, 0.25f).setEase(engine::Ease::OutBack);
}

void PopupSetting::UpdateContent() {
    ShowToggle(btnBgSound, GameBase::BgSoundSetting());
    ShowToggle(btnFxSound, GameBase::FxSoundSetting());
    ShowToggle(btnVibration, GameBase::VibrationSetting());
    ShowToggle(btnReadAloud, GameBase::ReadAloudSetting(ChosenGrade()));
}

void PopupSetting::ChangeBgSound() {
    GameBase::BgSoundSetting(!GameBase::BgSoundSetting());
    UpdateContent();
    auto* sound = Sound();
    // The setting is already saved and drawn here, so the switch works even with no music source.
    if (!sound || !sound->musicSource) return;
    // Back on: the current music starts over.
    if (GameBase::BgSoundSetting()) sound->musicSource->play();
    else sound->musicSource->stop();
}

void PopupSetting::ChangeFxSound() {
    GameBase::FxSoundSetting(!GameBase::FxSoundSetting());
    UpdateContent();
    // Off cuts what is playing; on plays nothing until the next effect.
    if (!GameBase::FxSoundSetting())
        if (auto* sound = Sound(); sound && sound->audioSource) {
            sound->audioSource->stop();
            // Speech stops with the effects, whatever the read-aloud switch says.
            sound->StopSpeech();
        }
}

void PopupSetting::ChangeVibration() {
    GameBase::VibrationSetting(!GameBase::VibrationSetting());
    UpdateContent();
}

void PopupSetting::ChangeReadAloud() {
    // The call with a grade reads and the call with a bool stores, so the new value is the
    // opposite of what the chosen grade shows.
    GameBase::ReadAloudSetting(!GameBase::ReadAloudSetting(ChosenGrade()));
    UpdateContent();
    if (!GameBase::ReadAloudSetting(ChosenGrade()))
        if (auto* sound = Sound()) sound->StopSpeech();
}

// The store page leaves the game, so a grown-up opens it.
void PopupSetting::OnClickBtnRate() {
    if (UiManager* ui = Ui(); ui && ui->popupParentGate) ui->popupParentGate->Open([this] { OpenStorePage(); });
}

// A page that cannot be opened only leaves an error in the log; the popup stays as it is.
void PopupSetting::OpenStorePage() {
    if (!world().platform().openUrl(androidStoreLink))
        world().log().error("ERROR while rating this game: the store page " + androidStoreLink +
                            " could not be opened");
}

void PopupSetting::OnClickBtnLanguage() {
    Hide();
    ShowPopup(&UiManager::popupLanguage);
}

void PopupSetting::OnClickBtnBack() {
    Hide();
    ShowPopup(&UiManager::popupHome);
}

}  // namespace corvane::Sumvale::UI
