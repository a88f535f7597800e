#pragma once
// The keyboard's pieces of the game scene: the typed entry under the in-game board and the
// focus ring drawn round the ringed button of a menu.
namespace engine {
class Scene;
}
namespace corvane::Sumvale::UI {
class KeyboardControl;
class PopupInGame;
}  // namespace corvane::Sumvale::UI

namespace corvane::Sumvale::Scene {

UI::KeyboardControl& BuildKeyboardControl(engine::Scene& scene, UI::PopupInGame& board);

}  // namespace corvane::Sumvale::Scene
