#pragma once
// Plays every sound by its SoundType: overlapping effects on one source, one music at a
// time on another, both obeying the player's settings.
#include <memory>
#include <vector>

#include "core/enums.hpp"
#include "engine/node.hpp"

namespace engine {
struct AudioClip;
class AudioSource;
}  // namespace engine

namespace corvane::Sumvale::Core {

class SoundManager : public engine::Component {
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;  // index = SoundType value
    engine::AudioSource* audioSource = nullptr;                           // effects
    engine::AudioSource* musicSource = nullptr;

    void PlayFxSound(SoundType soundType, float volume = 0.8f);
    void StopSoundFx();
    void PlayBackgroundSound(SoundType soundType = SoundType::BG_SOUND_DEFAULT);
    void StopBackgroundSound();
};

}  // namespace corvane::Sumvale::Core
