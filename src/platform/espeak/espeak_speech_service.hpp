#pragma once
// The desktop's voice: espeak-ng in its synchronous mode, each text turned into a clip
// resampled to the mixer's 44100 Hz. espeak-ng keeps one voice for the whole process and
// cannot be started again once stopped, so it starts on the first question of the process,
// stays until the process ends, and every synthesis waits its turn. Nothing is kept: a second of voice is 170 KiB, and
// making it again costs only the background thread.
#include <memory>
#include <string>

#include "services/speech_service.hpp"

namespace corvane::Sumvale::Utils {

class EspeakSpeechService : public SpeechService {
public:
    static constexpr int kMixerRate = 44100;

    std::shared_ptr<const engine::AudioClip> synthesize(const std::string& text, const Voice& voice) override;
};

}  // namespace corvane::Sumvale::Utils
