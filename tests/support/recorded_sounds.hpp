#pragma once
// A sound player for tests: a short clip for every sound, and the name of every effect
// it plays written down.
#include <memory>
#include <string>
#include <vector>

#include "core/sound_manager.hpp"
#include "engine/audio.hpp"

namespace sound_testing {

// Needs the player's effect source in place.
inline void RecordSounds(corvane::Sumvale::Core::SoundManager& sound, std::vector<std::string>& played,
                         size_t samples = 441, float level = 0.0f) {
    for (int i = 0; i < kSoundTypeCount; ++i) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = ToString(static_cast<SoundType>(i));
        clip->samples.assign(samples, level);
        sound.audioClips.push_back(clip);
    }
    sound.audioSource->onOneShot = [&played](const engine::AudioClip& clip, float) { played.push_back(clip.name); };
}

}  // namespace sound_testing
