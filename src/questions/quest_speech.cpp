/*
 * Turns a question into the sentence read aloud and names the voice that reads it. QuestSpeech
 * takes the translated phrase for the kind of question from Phrase and fills in its numbers,
 * spelled by NumberWords in English and written as digits in other languages. NumberWords cuts a
 * number into groups of three digits, and BelowThousand words each group.
 */
#include "questions/quest_speech.hpp"

#include <array>

#include "core/texts.hpp"

namespace corvane::Sumvale::Core {

namespace {

constexpr std::array<const char*, 20> kOnes = {
    "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. Entries 0 and 1 are placeholders that are never read, because numbers
// below 20 come from kOnes.
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};

// 1 to 999.
std::string BelowThousand(int64_t n) {
    std::string words;
    if (n >= 100) {
        words = std::string(kOnes[static_cast<size_t>(n / 100)]) + " hundred";
        n %= 100;
        // Stops at round hundreds, so 400 is "four hundred" and not "four hundred zero".
        if (n == 0) return words;
        words += " ";
    }
    if (n < 20) return words + kOnes[static_cast<size_t>(n)];
    words += kTens[static_cast<size_t>(n / 10)];
    // The ones are joined with a hyphen and left out when zero: 45 is "forty-five", 40 is "forty".
    if (n % 10) words += std::string("-") + kOnes[static_cast<size_t>(n % 10)];
    return words;
}

// The missing factor is tested before the type because it shares NHAN with products; otherwise 7 x
// ? = 42 would be read as "7 times 42".
TextKey Phrase(const Quest& quest) {
    // Translators: how a question is read aloud to a child; {0}, {1} and {2} are its numbers in
    // order, said as digits. Use the words children learn at school ("plus", "minus", "times").
    if (quest.missingFactor) return TrKeyC("speech", "{0} times what makes {1}");
    const bool three = quest.additionQuest != nullptr;
    switch (quest.type) {
        case QuestType::CONG:
            return three ? TrKeyC("speech", "{0} plus {1} plus {2}") : TrKeyC("speech", "{0} plus {1}");
        case QuestType::TRU:
            return three ? TrKeyC("speech", "{0} minus {1} minus {2}") : TrKeyC("speech", "{0} minus {1}");
        case QuestType::NHAN: return TrKeyC("speech", "{0} times {1}");
        case QuestType::CHIA: return TrKeyC("speech", "{0} divided by {1}");
    }
    return {};
}

}  // namespace

std::string NumberWords(int32_t number) {
    // Zero needs its own answer, since it belongs to no group below and would produce no words.
    if (number == 0) return kOnes[0];
    // Held in 64 bits so that the most negative 32-bit number can be negated.
    int64_t n = number;
    std::string words;
    if (n < 0) {
        words = "negative ";
        n = -n;
    }
    // Largest first, as each step leaves the remainder to the next. The remainder also keeps each
    // count within the 1 to 999 that BelowThousand takes: 1200 gives 1 thousand, and the 200 left
    // over becomes "two hundred".
    constexpr std::array<std::pair<int64_t, const char*>, 3> kGroups = {
        {{1000000000, " billion"}, {1000000, " million"}, {1000, " thousand"}}};
    bool first = true;
    for (const auto& [size, name] : kGroups) {
        if (n < size) continue;
        words += (first ? "" : " ") + BelowThousand(n / size) + name;
        first = false;
        n %= size;
    }
    if (n > 0) words += (first ? "" : " ") + BelowThousand(n);
    return words;
}

std::string QuestSpeech(const Quest& quest) {
    const Language language = Texts::InUse();
    const bool words = language == Language::En || language == Language::Qps;
    auto number = [words](int32_t n) { return words ? NumberWords(n) : std::to_string(n); };
    // The two-number phrases have no {2}, so nothing is lost when there is no third number.
    const std::string third = quest.additionQuest ? number(quest.additionQuest->secondNum) : "";
    return Texts::Fill(Phrase(quest).text(), {number(quest.firstNum), number(quest.secondNum), third});
}

Utils::Voice VoiceInUse() {
    const Language language = Texts::InUse();
    // Returns a default Voice before the catalogue is asked for a voice name.
    if (language == Language::Qps) return {};
    // Translators: the espeak-ng voice that reads this language ("es", "pt-br"; Chinese
    // "cmn-latn-pinyin", which reads every character in Mandarin).
    return {TrC("voice", "en"), Texts::Code(language)};
}

}  // namespace corvane::Sumvale::Core
