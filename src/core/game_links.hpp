#pragma once
// Shortcuts to the parts the game controller links together. Any of them may be missing
// (a scene built for a test or a tool, or the moment the scene goes), so each reads as
// null, and a sound with no player is simply not played. The controller itself is
// GameManager::Instance.
#include "core/enums.hpp"
#include "core/game_manager.hpp"

namespace engine {
class World;
}

namespace corvane::Sumvale::Core {

inline UI::UiManager* Ui() { return GameManager::Instance ? GameManager::Instance->uiManager : nullptr; }
inline LevelManager* Level() { return GameManager::Instance ? GameManager::Instance->levelManager : nullptr; }
inline SoundManager* Sound() { return GameManager::Instance ? GameManager::Instance->soundManager : nullptr; }
inline GamePlay::FxManager* Fx() { return GameManager::Instance ? GameManager::Instance->fxManager : nullptr; }

// Plays a sound effect through the game's sound player, if there is one.
void PlayFx(SoundType sound, float volume = 0.8f);

// A short buzz of the device when something goes wrong for the child (a landmark wrecked, a
// wrong answer hit), only while the vibration switch is on.
void Buzz(engine::World& world);

}  // namespace corvane::Sumvale::Core
