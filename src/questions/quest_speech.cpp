#include "questions/quest_speech.hpp"

#include <array>

namespace corvane::Sumvale::Core {

namespace {

constexpr std::array<const char*, 20> kOnes = {
    "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};

// 1 to 999.
std::string BelowThousand(int64_t n) {
    std::string words;
    if (n >= 100) {
        words = std::string(kOnes[static_cast<size_t>(n / 100)]) + " hundred";
        n %= 100;
        if (n == 0) return words;
        words += " ";
    }
    if (n < 20) return words + kOnes[static_cast<size_t>(n)];
    words += kTens[static_cast<size_t>(n / 10)];
    if (n % 10) words += std::string("-") + kOnes[static_cast<size_t>(n % 10)];
    return words;
}

const char* SignWord(QuestType type) {
    switch (type) {
        case QuestType::CONG: return "plus";
        case QuestType::TRU: return "minus";
        case QuestType::NHAN: return "times";
        case QuestType::CHIA: return "divided by";
    }
    return "";
}

}  // namespace

std::string NumberWords(int32_t number) {
    if (number == 0) return kOnes[0];
    int64_t n = number;
    std::string words;
    if (n < 0) {
        words = "negative ";
        n = -n;
    }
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
    if (quest.missingFactor) return NumberWords(quest.firstNum) + " times what makes " + NumberWords(quest.secondNum);
    const std::string sign = std::string(" ") + SignWord(quest.type) + " ";
    std::string words = NumberWords(quest.firstNum) + sign + NumberWords(quest.secondNum);
    // Said as the board shows it: the second step's number, with the same sign.
    if (quest.additionQuest) words += sign + NumberWords(quest.additionQuest->secondNum);
    return words;
}

}  // namespace corvane::Sumvale::Core
