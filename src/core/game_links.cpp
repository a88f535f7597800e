#include "core/game_links.hpp"

#include "core/game_base.hpp"
#include "core/sound_manager.hpp"
#include "engine/platform.hpp"
#include "engine/world.hpp"

namespace corvane::Sumvale::Core {

void PlayFx(SoundType sound, float volume) {
    if (SoundManager* manager = Sound()) manager->PlayFxSound(sound, volume);
}

void Buzz(engine::World& world) {
    // Long enough to feel, short enough not to startle.
    constexpr int kBuzzMilliseconds = 40;
    if (GameBase::VibrationSetting()) world.platform().vibrate(kBuzzMilliseconds);
}

}  // namespace corvane::Sumvale::Core
