#pragma once
// Holds one reference to each popup and the anchor every popup is shown at.
#include <array>

#include "engine/node.hpp"

namespace corvane::Sumvale::UI {

class PopupHome;
class PopupSelectingGrade;
class PopupSelectLevel;
class PopupSetting;
class PopupInGame;
class PopupEndgame;
class PopupFeedback;
class PopupPause;
class PopupSelectMode;
class PopupBase;
class PopupParents;
class PopupProfiles;
class PopupParentGate;
class PopupPractice;
class PopupPracticeEnd;
class PopupLanguage;
class KeyboardControl;

struct NamedPopup {
    const char* name;  // the field's name, as scripts and the way back name it
    PopupBase* popup;
};

class UiManager : public engine::Component {
public:
    engine::Node* popupTargetPosition = nullptr;
    PopupHome* popupHome = nullptr;
    PopupSelectingGrade* popupSelectingGrade = nullptr;
    PopupSelectLevel* popupSelectingLevel = nullptr;
    PopupSetting* popupSetting = nullptr;
    PopupInGame* popupInGame = nullptr;
    PopupEndgame* popupEndgameWin = nullptr;
    PopupEndgame* popupEndgameLose = nullptr;
    PopupFeedback* popupFeedback = nullptr;
    PopupPause* popupPause = nullptr;
    PopupSelectMode* popupSelectMode = nullptr;
    // The parents' corner, who is playing, and the gate in front of what is for grown-ups.
    PopupParents* popupParents = nullptr;
    PopupProfiles* popupProfiles = nullptr;
    PopupParentGate* popupParentGate = nullptr;
    // Practice: its grade choice and the box at a round's end.
    PopupPractice* popupPractice = nullptr;
    PopupPracticeEnd* popupPracticeEnd = nullptr;
    // The languages, from the settings.
    PopupLanguage* popupLanguage = nullptr;
    KeyboardControl* keyboard = nullptr;

    // Every popup by its field name, in field order.
    std::array<NamedPopup, 16> NamedPopups() const;

    void OnPrepareGame();
    // The menus and end screens take no presses while the fade that opens a level runs;
    // the in-game board's pause and the pause screen stay live.
    void SetMenusTakePresses(bool on);
    void OnStartGame() {}
    void OnEndGame() {}
};

}  // namespace corvane::Sumvale::UI
