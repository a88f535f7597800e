// The browser's voice: the page's speechSynthesis, which has its own volume and needs no
// clip. Under node (the wasm sim) there is no speechSynthesis, so nothing is heard, while
// the game still says what it would have spoken, as the native sim does.
#include <emscripten.h>

#include "platform/platform_speech.hpp"

namespace corvane::Sumvale::Utils {

namespace {

// A new question cuts the one still being read. A voice of the text's language; without one
// the page's default voice reads it (the text is in the language's own words, so it is
// never English words for a child learning in another language) and the console says so.
// JavaScript inside: clang-format would split its === and =>.
// clang-format off
EM_JS(void, sumvale_speak, (const char* text, const char* language), {
    if (typeof speechSynthesis === "undefined" || typeof SpeechSynthesisUtterance === "undefined") return;
    speechSynthesis.cancel();
    const utterance = new SpeechSynthesisUtterance(UTF8ToString(text));
    const tag = UTF8ToString(language);
    utterance.lang = tag === "zh-Hans" ? "zh-CN" : tag;
    const base = tag.split("-")[0].toLowerCase();
    const voices = speechSynthesis.getVoices();
    const voice = voices.find((v) => String(v.lang).toLowerCase() === utterance.lang.toLowerCase()) ||
                  voices.find((v) => String(v.lang).toLowerCase().split(/[-_]/)[0] === base);
    if (voice) {
        utterance.voice = voice;
    } else if (!Module.sumvaleVoiceNoted || Module.sumvaleVoiceNoted !== tag) {
        Module.sumvaleVoiceNoted = tag;
        console.info("Sumvale: no voice for " + tag + "; the page's default voice reads the questions");
    }
    utterance.rate = 0.85;
    speechSynthesis.speak(utterance);
});

EM_JS(void, sumvale_speech_cancel, (), {
    if (typeof speechSynthesis !== "undefined") speechSynthesis.cancel();
});
// clang-format on

class BrowserSpeechService : public SpeechService {
public:
    std::shared_ptr<const engine::AudioClip> synthesize(const std::string& /*text*/, const Voice& /*voice*/) override {
        return nullptr;
    }
    bool speaksItself() const override { return true; }
    void speak(const std::string& text, const Voice& voice) override {
        sumvale_speak(text.c_str(), voice.language.c_str());
    }
    void silence() override { sumvale_speech_cancel(); }
};

}  // namespace

std::unique_ptr<SpeechService> MakePlatformSpeech() { return std::make_unique<BrowserSpeechService>(); }

}  // namespace corvane::Sumvale::Utils
