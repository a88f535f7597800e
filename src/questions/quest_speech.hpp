#pragma once
// A question as it is read aloud: "three plus two", "nine hundred minus four hundred".
#include <cstdint>
#include <string>

#include "questions/quest.hpp"

namespace corvane::Sumvale::Core {

// English words for a whole number: 0 "zero", 45 "forty-five", 1200 "one thousand two hundred".
std::string NumberWords(int32_t number);
// The question as the in-game board shows it, in words: every number and sign of
// "a op b" or "a op b op c".
std::string QuestSpeech(const Quest& quest);

}  // namespace corvane::Sumvale::Core
