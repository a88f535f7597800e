#pragma once
// Music, sound effects, vibration and read-aloud switches, saved as they change, and the rate button.
// Each toggle's first child holds two icons: the first shown when on, the second when off.
#include <string>

#include "ui/popup_base.hpp"

namespace corvane::Sumvale::UI {

class PopupSetting : public PopupBase {
public:
    engine::Node* btnBgSound = nullptr;
    engine::Node* btnFxSound = nullptr;
    engine::Node* btnVibration = nullptr;
    engine::Node* btnReadAloud = nullptr;
    std::string androidStoreLink;
    std::string iosStoreLink;
    // The panel that pops in.
    engine::Node* body = nullptr;

    void OnShowing() override;
    void OnShown() override;
    void UpdateContent() override;
    void ChangeBgSound();
    void ChangeFxSound();
    void ChangeVibration();
    // Shows and flips the setting as it stands for the grade last chosen.
    void ChangeReadAloud();
    void OnClickBtnLanguage();
    void OnClickBtnRate();
    void OpenStorePage();
    void OnClickBtnBack();
};

}  // namespace corvane::Sumvale::UI
