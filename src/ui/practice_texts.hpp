#pragma once
// The end box's lines of a practice round, from the catalogue.
#include <string>
#include <vector>

#include "core/texts.hpp"
#include "questions/practice_facts.hpp"

namespace corvane::Sumvale::UI::PracticeTexts {

// "7 + 8, 9 - 4 and 2 more": as many facts as fit in about `length` characters.
inline std::string FactsLine(const std::vector<Core::Fact>& facts, size_t length = 24) {
    if (facts.empty()) return Tr("none yet");
    std::string line = facts[0].text();
    size_t shown = 1;
    for (; shown < facts.size() && line.size() + 2 + facts[shown].text().size() <= length; ++shown)
        line += ", " + facts[shown].text();
    if (shown == facts.size()) return line;
    const size_t more = facts.size() - shown;
    // Translators: {0} is a list of facts such as "7 + 8, 9 - 4", {1} how many more there are.
    return Texts::Fill(TrN("{0} and {1} more", "{0} and {1} more", more), {line, std::to_string(more)});
}

inline std::string RightOf(int right, int asked) {
    return Texts::Fill(TrN("{0} right out of {1}", "{0} right out of {1}", static_cast<unsigned long>(asked)),
                       {std::to_string(right), std::to_string(asked)});
}

// What the box says aloud.
inline std::string Spoken(size_t learned, size_t comeBack, int right, int asked) {
    const std::string learnedFacts = Texts::Fill(TrN("{0} fact", "{0} facts", learned), {std::to_string(learned)});
    const std::string comeBackFacts = Texts::Fill(TrN("{0} fact", "{0} facts", comeBack), {std::to_string(comeBack)});
    // Translators: {0} and {1} are counted facts ("2 facts"), {2} is "17 right out of 20".
    return Texts::Fill(Tr("Practice done! You learned {0} today. {1} to come back to. {2}."),
                       {learnedFacts, comeBackFacts, RightOf(right, asked)});
}

}  // namespace corvane::Sumvale::UI::PracticeTexts
