/*
 * Turns sound types into clips on two sources, and lines of text into speech on a third or through
 * the speech service itself. Effects and music look their clip up in one table by enum value and
 * log an error when it is missing. Speech that has to be synthesized is made in the background and
 * comes back as a task; speechCount_, raised by Speak and StopSpeech alike, tells that task
 * whether its line is still wanted.
 */
#include "core/sound_manager.hpp"

#include "core/game_base.hpp"
#include "core/game_manager.hpp"
#include "engine/audio.hpp"
#include "engine/main_thread_queue.hpp"
#include "engine/world.hpp"
#include "questions/quest_speech.hpp"
#include "services/services.hpp"
#include "services/speech_service.hpp"

namespace corvane::Sumvale::Core {

void SoundManager::PlayFxSound(SoundType soundType, float volume) {
    if (!GameBase::FxSoundSetting()) return;
    const auto index = static_cast<size_t>(soundType);
    if (!audioSource) {
        world().log().error("ERROR while PlayFxSound " + ToString(soundType) + ": no effects source");
        return;
    }
    if (index >= audioClips.size() || !audioClips[index]) {
        world().log().error("ERROR while PlayFxSound " + ToString(soundType) +
                            ": index out of range of the clip table");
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
    // The old music stops before the lookup, so a missing clip leaves silence rather than the
    // previous track.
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

void SoundManager::SpeakQuestion(const Quest& quest) { Speak(QuestSpeech(quest)); }

void SoundManager::Speak(const std::string& text) {
    Utils::SpeechService* speech = Utils::Services::Current().speech;
    GameManager* game = GameManager::Instance;
    if (!speech || !speechSource || !GameBase::ReadAloudSetting(game ? game->currentSessionChoosingGrade : 0)) return;
    lastSpoken = text;
    // Each request takes a number: if a second line is asked for while the first is being made,
    // the count is 2 when clip 1 returns, and clip 1 is dropped.
    const uint64_t count = ++speechCount_;
    Utils::Voice voice = VoiceInUse();
    if (speech->speaksItself()) {
        if (GameBase::FxSoundSetting()) speech->speak(lastSpoken, voice);
        return;
    }
    world().mainThread().runInBackground([speech, text = lastSpoken, voice = std::move(voice),
                                          self = handle<SoundManager>(), count]() -> engine::MainThreadQueue::Task {
        auto clip = speech->synthesize(text, voice);
        return [clip, self, count] {
            // The component, its source and the effects setting are looked at afresh, since they
            // may have changed while the voice was made.
            SoundManager* sound = self.get();
            if (!clip || !sound || count != sound->speechCount_ || !sound->speechSource) return;
            if (!GameBase::FxSoundSetting()) return;
            sound->speechSource->setClip(clip);
            sound->speechSource->play();
        };
    });
}

void SoundManager::StopSpeech() {
    // Stopping the source cannot reach a clip still being made; the new number gets it discarded
    // when it arrives.
    ++speechCount_;
    if (speechSource) speechSource->stop();
    if (auto* speech = Utils::Services::Current().speech) speech->silence();
}

}  // namespace corvane::Sumvale::Core
