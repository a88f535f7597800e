#pragma once
// The voice this platform reads questions with: espeak-ng into the game's mixer on the
// desktop (platform/espeak), the page's own speech synthesis in the browser
// (platform/speech_synthesis).
#include <memory>

#include "services/speech_service.hpp"

namespace corvane::Sumvale::Utils {

std::unique_ptr<SpeechService> MakePlatformSpeech();

}  // namespace corvane::Sumvale::Utils
