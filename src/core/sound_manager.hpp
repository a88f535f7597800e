#pragma once
// Plays every sound by its SoundType: overlapping effects on one source, one music at a
// time on another, both obeying the player's settings.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums.hpp"
#include "engine/node.hpp"

namespace engine {
struct AudioClip;
class AudioSource;
}  // namespace engine

class Quest;

namespace corvane::Sumvale::Core {

class SoundManager : public engine::Component {
public:
    ENGINE_COMPONENT(SoundManager, engine::Component)
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;  // index = SoundType value
    engine::AudioSource* audioSource = nullptr;                        // effects
    engine::AudioSource* musicSource = nullptr;
    // Questions read aloud; muted with the effects.
    engine::AudioSource* speechSource = nullptr;
    // The last text handed to the speech service; empty until one is.
    std::string lastSpoken;

    void PlayFxSound(SoundType soundType, float volume = 0.8f);
    void StopSoundFx();
    void PlayBackgroundSound(SoundType soundType = SoundType::BG_SOUND_DEFAULT);
    void StopBackgroundSound();
    // Reads a new question aloud when the setting is on for the grade being played. The
    // voice is made off the frame thread and played when it comes back, unless a newer
    // question has been asked meanwhile.
    void SpeakQuestion(const Quest& quest);
    // Reads any line aloud under the same setting (the end boxes' "Well done!").
    void Speak(const std::string& text);
    void StopSpeech();

private:
    uint64_t speechCount_ = 0;
};

}  // namespace corvane::Sumvale::Core
