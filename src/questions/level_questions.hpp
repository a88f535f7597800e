#pragma once
// The level controller's question side: the numbers on the field, the current
// question, the curriculum by grade and level (its table is questions/curriculum.cpp), the
// operation generators and the rule that numbers every new saucer or answer board.
//
// Questions are built backwards from the field: a generator takes one of the numbers
// shown as the result and splits it into operands, and a newly filled board carries the
// current result whenever no board shows it yet. So the right answer is always there
// to be tapped.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/random.hpp"
#include "questions/quest.hpp"

namespace corvane::Sumvale::Core {

struct GeneratorCall;
struct GradeCurriculum;
struct LevelWay;
struct NumberBuilder;

class LevelQuestions {
public:
    // The numbers carried by the saucers and boards now on the field, in placing order,
    // repeats allowed.
    std::vector<int32_t> resultListOnScreen;
    // The current question.
    Quest lastQuest{0, 0, QuestType::CONG};
    // Grade index (-1 to 3) and level index (1 to 15) used when the hooks below are not
    // overridden.
    int questionGrade = 0;
    int questionLevel = 0;
    // In a practice round, the answers of its facts, each once: a new board carries the
    // current answer or another of these that no board shows.
    std::vector<int32_t> practiceAnswers;

    virtual ~LevelQuestions() = default;

    // The generator every question draw uses; without one a private generator is used.
    void SetQuestionRandom(engine::Random* random) { random_ = random; }
    engine::Random& QuestionRandom() { return random_ ? *random_ : ownRandom_; }

    virtual int QuestionGradeIndex() const { return questionGrade; }
    virtual int QuestionLevelIndex() const { return questionLevel; }

    // Curriculum: a question for the current grade at the given level (-1: the current
    // level), or none when the field offers nothing that fits.
    std::optional<Quest> RandomNewQuest(int currentSessionChoosingLevel = -1);

    // Two-number addition and subtraction whose result is a number on the field (drawn
    // freely on an empty field). An addition with result 0 is asked as 0 + 0.
    std::optional<Quest> RandomPhepCong(int maxNumber, int minNumber, int maxValueForSeconNum = -1,
                                        bool isTronTram = false, bool isTronChuc = false);
    std::optional<Quest> RandomPhepTru(int maxNumber, int minNumber, int maxValueForSeconNum = -1,
                                       bool isTronTram = false, bool isTronChuc = false);
    // A times-table product of firstHeSo or secondHeSo. A zero factor or bound (never used
    // by the curriculum) gives no question instead of dividing by zero.
    std::optional<Quest> RandomPhepNhan(int maxNumber, int minNumber, int firstHeSo, int secondHeSo);
    // Always gives a question; maxValueForSeconNum has no effect. With isTronTram the
    // bounds and the number taken from the field are in hundreds, and the operands are
    // hundreds again.
    Quest3So RandomPhepCong3So(int maxNumber, int minNumber, int maxValueForSeconNum = -1, bool isTronTram = false);
    static int USCLN(int a, int b);

    // A number for the next board that fits the grade and level and, as far as three
    // redraws allow, is not on the field yet. 0 for a grade or level without numbers.
    int32_t GetHoldingNumber();
    // The next question, never equal to lastQuest; none when the curriculum gives none
    // or keeps repeating lastQuest.
    std::optional<Quest> GenNewQues(const Quest& lastQuest);

    // The filling rule, called by every saucer board as it unfolds and every boss answer
    // board as it is placed: the current result if the field lacks it, otherwise a
    // holding number. The number is appended to the field and returned for display.
    int32_t FillNextNumber();
    // Takes one occurrence (the first) of a tapped or attacking board's number off the
    // field; false when it was not there.
    bool RemoveNumberOnScreen(int32_t number);

private:
    int32_t PracticeHoldingNumber();
    std::optional<Quest> NewQuestFor(const GradeCurriculum* grade, int level);
    std::optional<Quest> Generate(const GeneratorCall& call);
    std::optional<Quest> Build(const NumberBuilder& builder);
    std::optional<Quest> MixOfLevels(const GradeCurriculum& grade, int h, int fallbackLevel);
    std::optional<Quest> MixPreschool(const GradeCurriculum& grade, const LevelWay& way);

    // value, minNumber, maxNumber -> passes
    using Test = bool (*)(int32_t, int, int);
    // The result a two-number generator works back from, or none.
    std::optional<int32_t> PickFromScreen(int maxNumber, int minNumber, bool isTronTram, bool isTronChuc, Test fit,
                                          Test scan);
    // The number a builder works back from.
    int32_t PickValue(const NumberBuilder& builder);
    // a + b + c = v with a and b below stepLimit (and within what is left).
    Quest SumOfThree(int32_t v, int32_t stepLimit);
    // s - f - g = v with s drawn from v to top - 1.
    Quest DifferenceOfThree(int32_t v, int32_t top);
    // Operands counted in hundreds and/or tens turned back into plain numbers.
    static Quest InUnits(Quest q, bool isTronTram, bool isTronChuc);

    int Draw(int a, int b) { return QuestionRandom().range(a, b); }
    int32_t PickEntry() { return resultListOnScreen[Draw(0, static_cast<int>(resultListOnScreen.size()))]; }
    bool OnScreen(int32_t number) const;

    engine::Random* random_ = nullptr;
    engine::Random ownRandom_;
};

}  // namespace corvane::Sumvale::Core
