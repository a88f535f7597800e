/*
 * Looks the sound player up on each call, so no pointer goes stale.
 */
#include "core/game_links.hpp"

#include "core/sound_manager.hpp"

namespace corvane::Sumvale::Core {

void PlayFx(SoundType sound, float volume) {
    if (SoundManager* manager = Sound()) manager->PlayFxSound(sound, volume);
}

}  // namespace corvane::Sumvale::Core
