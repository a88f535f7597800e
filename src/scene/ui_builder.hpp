#pragma once
// Builds every popup of the game scene and the loading canvas: nodes, layout, texts and
// the wiring of their buttons.
namespace engine {
class Scene;
}
namespace corvane::Sumvale::UI {
class PopupHome;
class PopupSelectingGrade;
class PopupSelectLevel;
class PopupSelectMode;
class PopupInGame;
class PopupPause;
class PopupEndgame;
class PopupSetting;
class PopupFeedback;
}  // namespace corvane::Sumvale::UI

namespace corvane::Sumvale::Scene {

struct UiPopups {
    UI::PopupHome* home = nullptr;
    UI::PopupSelectingGrade* grade = nullptr;
    UI::PopupSelectLevel* level = nullptr;
    UI::PopupSelectMode* mode = nullptr;
    UI::PopupInGame* inGame = nullptr;
    UI::PopupPause* pause = nullptr;
    UI::PopupEndgame* win = nullptr;
    UI::PopupEndgame* lose = nullptr;
    UI::PopupSetting* setting = nullptr;
    UI::PopupFeedback* feedback = nullptr;
};

// In drawing order: the in-game board under the menus, the overlays on top.
void BuildMenuPopups(engine::Scene& scene, UiPopups& popups);
void BuildPlayPopups(engine::Scene& scene, UiPopups& popups);
void BuildSettingPopups(engine::Scene& scene, UiPopups& popups);
void BuildLoadingCanvas(engine::Scene& scene);

}  // namespace corvane::Sumvale::Scene
