// The browser's voice: the page's speechSynthesis, which has its own volume and needs no
// clip. Under node (the wasm sim) there is no speechSynthesis, so nothing is heard, while
// the game still says what it would have spoken, as the native sim does.
#include <emscripten.h>

#include "platform/platform_speech.hpp"

namespace corvane::Sumvale::Utils {

namespace {

// A new question cuts the one still being read; the page's English voice when it has one.
// JavaScript inside: clang-format would split its === and =>.
// clang-format off
EM_JS(void, sumvale_speak, (const char* text), {
    if (typeof speechSynthesis === "undefined" || typeof SpeechSynthesisUtterance === "undefined") return;
    speechSynthesis.cancel();
    const utterance = new SpeechSynthesisUtterance(UTF8ToString(text));
    utterance.lang = "en-US";
    const voice = speechSynthesis.getVoices().find((v) => String(v.lang).toLowerCase().startsWith("en"));
    if (voice) utterance.voice = voice;
    utterance.rate = 0.85;
    speechSynthesis.speak(utterance);
});

EM_JS(void, sumvale_speech_cancel, (), {
    if (typeof speechSynthesis !== "undefined") speechSynthesis.cancel();
});
// clang-format on

class BrowserSpeechService : public SpeechService {
public:
    std::shared_ptr<const engine::AudioClip> synthesize(const std::string& /*text*/) override { return nullptr; }
    bool speaksItself() const override { return true; }
    void speak(const std::string& text) override { sumvale_speak(text.c_str()); }
    void silence() override { sumvale_speech_cancel(); }
};

}  // namespace

std::unique_ptr<SpeechService> MakePlatformSpeech() { return std::make_unique<BrowserSpeechService>(); }

}  // namespace corvane::Sumvale::Utils
