#pragma once
// Holds one reference to each popup and the anchor every popup is shown at.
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
}  // namespace corvane::Sumvale::UI

namespace corvane::Sumvale::Core {

class UiManager : public engine::Component {
public:
    engine::Node* popupTargetPosition = nullptr;
    UI::PopupHome* popupHome = nullptr;
    UI::PopupSelectingGrade* popupSelectingGrade = nullptr;
    UI::PopupSelectLevel* popupSelectingLevel = nullptr;
    UI::PopupSetting* popupSetting = nullptr;
    UI::PopupInGame* popupInGame = nullptr;
    UI::PopupEndgame* popupEndgameWin = nullptr;
    UI::PopupEndgame* popupEndgameLose = nullptr;
    UI::PopupFeedback* popupFeedback = nullptr;
    UI::PopupPause* popupPause = nullptr;
    UI::PopupSelectMode* popupSelectMode = nullptr;

    void OnPrepareGame();
    void OnStartGame() {}
    void OnEndGame() {}
};

}  // namespace corvane::Sumvale::Core
