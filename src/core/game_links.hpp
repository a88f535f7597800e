#pragma once
// Shortcuts to the parts the game controller links together. Any of them may be missing
// (a scene built for a test or a tool, or the moment the scene goes), so each reads as
// null, and a sound with no player is simply not played.
#include "core/enums.hpp"
#include "core/game_manager.hpp"

namespace corvane::Sumvale::Core {

inline GameManager* Game() { return GameManager::Instance; }
inline UiManager* Ui() { return Game() ? Game()->uiManager : nullptr; }
inline LevelManager* Level() { return Game() ? Game()->levelManager : nullptr; }
inline SoundManager* Sound() { return Game() ? Game()->soundManager : nullptr; }
inline FxManager* Fx() { return Game() ? Game()->fxManager : nullptr; }

// Plays a sound effect through the game's sound player, if there is one.
void PlayFx(SoundType sound, float volume = 0.8f);

}  // namespace corvane::Sumvale::Core
