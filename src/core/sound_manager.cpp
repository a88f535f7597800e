/*
 * Uses the numeric value of a SoundType as the index of its clip and plays it on the effects
 * source or the music source. Both play methods return silently when the player's setting is off,
 * while a missing source or clip is logged as an error. The stop methods don't ask the setting, so
 * sound can be stopped after it was switched off.
 */
#include "core/sound_manager.hpp"

#include "core/game_base.hpp"
#include "engine/audio.hpp"
#include "engine/world.hpp"

namespace corvane::Sumvale::Core {

void SoundManager::PlayFxSound(SoundType soundType, float volume) {
    if (!GameBase::FxSoundSetting()) return;
    const auto index = static_cast<size_t>(soundType);
    if (!audioSource) {
        world().log().error("ERROR while PlayFxSound " + ToString(soundType) + ": no effects source");
        return;
    }
    if (index >= audioClips.size() || !audioClips[index]) {
        world().log().error("ERROR while PlayFxSound " + ToString(soundType) + ": index out of range of the clip table");
        return;
    }
    audioSource->setVolume(volume);
    audioSource->playOneShot(audioClips[index]);
}

void SoundManager::StopSoundFx() {
    if (audioSource) audioSource->stop();
}

void SoundManager::PlayBackgroundSound(SoundType soundType) {
    if (!GameBase::BgSoundSetting()) return;
    if (!musicSource) {
        world().log().error("ERROR while PlayBackgroundSound " + ToString(soundType) + ": no music source");
        return;
    }
    // The old music stops before the new clip is looked up, so a missing clip leaves silence, not
    // the previous track.
    if (musicSource->isPlaying()) musicSource->stop();
    const auto index = static_cast<size_t>(soundType);
    if (index >= audioClips.size() || !audioClips[index]) {
        world().log().error("ERROR while PlayBackgroundSound " + ToString(soundType) +
                            ": index out of range of the clip table");
        return;
    }
    musicSource->setClip(audioClips[index]);
    musicSource->play();
}

void SoundManager::StopBackgroundSound() {
    if (musicSource) musicSource->stop();
}

}  // namespace corvane::Sumvale::Core
