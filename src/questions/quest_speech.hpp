#pragma once
// A question as it is read aloud in the language in use: "three plus two", "nine hundred
// minus four hundred", "3 más 2". Each language's catalogue holds the phrase of each kind of
// question and the voice that reads it.
#include <cstdint>
#include <string>

#include "questions/quest.hpp"
#include "services/speech_service.hpp"

namespace corvane::Sumvale::Core {

// English words for a whole number: 0 "zero", 45 "forty-five", 1200 "one thousand two hundred".
std::string NumberWords(int32_t number);
// The question as the in-game board shows it, in words: every number and sign of
// "a op b" or "a op b op c". Signs are always words: voices read "+" in English or not at all.
// Numbers are English words in English and digits elsewhere (every other voice says digits
// in its own language).
std::string QuestSpeech(const Quest& quest);
// The voice of the language in use.
Utils::Voice VoiceInUse();

}  // namespace corvane::Sumvale::Core
