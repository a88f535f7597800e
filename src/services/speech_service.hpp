#pragma once
// A voice that reads text aloud into a clip the game's own mixer plays, so the sound
// setting and volume apply to it as to every effect.
#include <memory>
#include <string>

namespace engine {
struct AudioClip;
}

namespace corvane::Sumvale::Utils {

class SpeechService {
public:
    virtual ~SpeechService() = default;
    // Called off the frame thread (and from several at once): `text` spoken, mono at
    // 44100 Hz. Null when nothing can be spoken.
    virtual std::shared_ptr<const engine::AudioClip> synthesize(const std::string& text) = 0;

    // A platform voice with its own output (the browser's) speaks on the main thread
    // instead: speak() cuts what it was saying, silence() stops it.
    virtual bool speaksItself() const { return false; }
    virtual void speak(const std::string& /*text*/) {}
    virtual void silence() {}
};

}  // namespace corvane::Sumvale::Utils
