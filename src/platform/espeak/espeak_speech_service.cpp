#include "platform/espeak/espeak_speech_service.hpp"

#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <vector>

#include "engine/audio.hpp"
#include "platform/platform_speech.hpp"

namespace corvane::Sumvale::Utils {

namespace {

// Where the synthesis callback puts samples; set only while the mutex is held.
std::vector<short>* g_samples = nullptr;
// Slower than espeak's usual 175 words a minute: the listeners are four.
constexpr int kWordsPerMinute = 140;

int TakeSamples(short* wav, int count, espeak_EVENT* /*events*/) {
    if (wav && count > 0 && g_samples) g_samples->insert(g_samples->end(), wav, wav + count);
    return 0;
}

// Linear interpolation is plenty for a voice band well under both rates' limits.
std::vector<float> Resample(const std::vector<short>& in, int fromRate, int toRate) {
    std::vector<float> out;
    if (in.empty() || fromRate <= 0) return out;
    const double step = static_cast<double>(fromRate) / toRate;
    const size_t count = static_cast<size_t>(static_cast<double>(in.size()) / step);
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const size_t k = static_cast<size_t>(at);
        const double frac = at - static_cast<double>(k);
        const double a = in[k], b = k + 1 < in.size() ? in[k + 1] : in[k];
        out.push_back(static_cast<float>((a + (b - a) * frac) / 32768.0));
    }
    return out;
}

// The process's one voice, behind its lock. Its output rate, 0 when it could not start.
std::mutex g_voice;
int StartVoice() {
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) return 0;
        espeak_SetSynthCallback(TakeSamples);
        if (espeak_SetVoiceByName("en") != EE_OK) return 0;
        espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
        return r;
    }();
    return rate;
}

// The voice last chosen; the one voice changes only when a text asks for another.
std::string g_voiceName = "en";
bool UseVoice(const std::string& name) {
    if (name == g_voiceName) return true;
    // An unknown voice keeps the one before: espeak-ng leaves its voice as it was.
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK) return false;
    espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
    g_voiceName = name;
    return true;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> EspeakSpeechService::synthesize(const std::string& text, const Voice& voice) {
    std::lock_guard lock(g_voice);
    const int rate = StartVoice();
    if (rate <= 0 || text.empty()) return nullptr;
    // Never another language's voice reading these words: nothing is said instead.
    if (!UseVoice(voice.espeak)) return nullptr;
    // In the synchronous mode espeak_Synth returns once every sample has reached the callback.
    std::vector<short> samples;
    g_samples = &samples;
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    g_samples = nullptr;
    if (result != EE_OK || samples.empty()) return nullptr;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "speech";
    clip->sampleRate = kMixerRate;
    clip->samples = Resample(samples, rate, kMixerRate);
    return clip;
}

std::unique_ptr<SpeechService> MakePlatformSpeech() { return std::make_unique<EspeakSpeechService>(); }

}  // namespace corvane::Sumvale::Utils
