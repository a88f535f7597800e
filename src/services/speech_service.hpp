#pragma once
// A voice that reads text aloud into a clip the game's own mixer plays, so the sound
// setting and volume apply to it as to every effect.
#include <memory>
#include <string>

namespace engine {
struct AudioClip;
}

namespace corvane::Sumvale::Utils {

// Which voice reads a text: the language's espeak-ng voice ("pt-br", "cmn") and its language
// tag for a platform's own voices ("pt-BR", "zh-Hans").
struct Voice {
    std::string espeak = "en";
    std::string language = "en";
};

class SpeechService {
public:
    virtual ~SpeechService() = default;
    // Called off the frame thread (and from several at once): `text` spoken, mono at
    // 44100 Hz. Null when nothing can be spoken.
    virtual std::shared_ptr<const engine::AudioClip> synthesize(const std::string& text, const Voice& voice) = 0;

    // A platform voice with its own output (the browser's) speaks on the main thread
    // instead: speak() cuts what it was saying, silence() stops it.
    virtual bool speaksItself() const { return false; }
    virtual void speak(const std::string& /*text*/, const Voice& /*voice*/) {}
    virtual void silence() {}
};

}  // namespace corvane::Sumvale::Utils
