/*
 * Produces quiz questions and the numbers for new boards from two inputs: the curriculum row for
 * the grade and level, and the numbers in resultListOnScreen. For a question, the row's kind leads
 * to a generator or builder, which takes a result first and then draws operands that give it.
 * Mixing rows come back through the same dispatch with another level, and an empty optional
 * travels up to mean that no question fitted. For a board, FillNextNumber draws a number, lets the
 * answer of lastQuest replace it if the field lacks it, and appends it to the list later questions
 * draw from. Random draws share one generator, so their number and order shape the sequence that
 * follows.
 */
#include "questions/level_questions.hpp"

#include <algorithm>

#include "questions/curriculum.hpp"

namespace corvane::Sumvale::Core {

namespace {

// Searches for a whole ten or hundred on the field give up after this many picks.
constexpr int kUnitPicks = 102;
// The times-table search gives up after this many picks.
constexpr int kProductPicks = 102;
// Tries of a mixed level before its fallback level.
constexpr int kMixRetries = 100;
// Draws of a question that keeps equalling the current one before giving up.
constexpr int kCompareLimit = 100;
// Redraws of a holding number that is already on the field.
constexpr int kHoldingRedraws = 3;

// The generator's upper bound is exclusive, hence hi + 1 for a range that includes hi. Tens run
// from 10 to 90 and hundreds from 100 to 900.
int32_t DrawHolding(engine::Random& random, const HoldDraw& d) {
    switch (d.kind) {
        case HoldDraw::RANGE: return random.range(d.lo, d.hi + 1);
        case HoldDraw::TENS: return random.range(1, 10) * 10;
        case HoldDraw::HUNDREDS: return random.range(1, 10) * 100;
        case HoldDraw::TABLES: {
            // One coin picks the table and one draw the multiplier from 1 to 9: with lo 2 and hi
            // 5, k = 1 and m = 4 give 20.
            int k = random.range(0, 2);
            int m = random.range(1, 10);
            return (k == 1 ? d.hi : d.lo) * m;
        }
        case HoldDraw::NONE: break;
    }
    return 0;
}

bool Between(int32_t v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

bool LevelQuestions::OnScreen(int32_t number) const {
    return std::find(resultListOnScreen.begin(), resultListOnScreen.end(), number) != resultListOnScreen.end();
}

// Erases a single entry because each filled board appended one; with a repeated number on the
// field, OnScreen stays true for the boards that still carry it.
bool LevelQuestions::RemoveNumberOnScreen(int32_t number) {
    auto it = std::find(resultListOnScreen.begin(), resultListOnScreen.end(), number);
    if (it == resultListOnScreen.end()) return false;
    resultListOnScreen.erase(it);
    return true;
}

// ---- Curriculum ----

std::optional<Quest> LevelQuestions::RandomNewQuest(int currentSessionChoosingLevel) {
    int level = currentSessionChoosingLevel == -1 ? QuestionLevelIndex() : currentSessionChoosingLevel;
    return NewQuestFor(CurriculumFor(QuestionGradeIndex()), level);
}

// Mixing kinds call this again with a drawn level, so a row must mix only levels that do not lead
// back to it, or the recursion may not end. A level outside the grade's rows uses its rest row.
std::optional<Quest> LevelQuestions::NewQuestFor(const GradeCurriculum* grade, int level) {
    if (!grade) return std::nullopt;
    const LevelWay& way = grade->Row(level).ask;
    switch (way.kind) {
        case LevelWay::Kind::CALL: return Generate(way.call);
        case LevelWay::Kind::COIN: return Draw(0, 2) == 0 ? Generate(way.call) : Generate(way.other);
        case LevelWay::Kind::BUILDER: return Build(way.builder);
        case LevelWay::Kind::MIX: return MixOfLevels(*grade, way.levels, way.fallback);
        case LevelWay::Kind::PRESCHOOL_MIX: return MixPreschool(*grade, way);
        case LevelWay::Kind::ONE_LEVEL_OF: return NewQuestFor(grade, Draw(1, way.levels));
        case LevelWay::Kind::NONE: break;
    }
    return std::nullopt;
}

// The generators take maxNumber before minNumber. Both are plain ints, so swapped arguments would
// still compile.
std::optional<Quest> LevelQuestions::Generate(const GeneratorCall& c) {
    switch (c.op) {
        case GeneratorCall::Op::ADD:
            return RandomPhepCong(c.maxNumber, c.minNumber, c.maxValueForSeconNum, c.isTronTram, c.isTronChuc);
        case GeneratorCall::Op::SUBTRACT:
            return RandomPhepTru(c.maxNumber, c.minNumber, c.maxValueForSeconNum, c.isTronTram, c.isTronChuc);
        case GeneratorCall::Op::TIMES: return RandomPhepNhan(c.maxNumber, c.minNumber, c.firstHeSo, c.secondHeSo);
        case GeneratorCall::Op::NONE: break;
    }
    return std::nullopt;
}

// PickValue may hand back a number outside the accepted range when the field has nothing better;
// the test against largest turns away those that are too big for the shape.
std::optional<Quest> LevelQuestions::Build(const NumberBuilder& b) {
    const int32_t v = PickValue(b);
    if (v > b.largest) return std::nullopt;
    switch (b.shape) {
        case NumberBuilder::Shape::SUM_OF_THREE: return SumOfThree(v, b.bound);
        case NumberBuilder::Shape::DIFFERENCE_OF_THREE: return DifferenceOfThree(v, b.bound);
        // Splits by place value: 37 is asked as 7 + 30.
        case NumberBuilder::Shape::UNITS_PLUS_TENS: return Quest(v % 10, v - v % 10, QuestType::CONG);
        case NumberBuilder::Shape::UP_TO_NEXT_TEN: {
            // The result is reached by stepping down from the next ten: 37 is asked as 40 - 3,
            // while a whole ten such as 40 becomes 40 - 0 instead of 50 - 10.
            const int32_t u = v % 10;
            if (u == 0) return Quest(v, 0, QuestType::TRU);
            return Quest(v - u + 10, 10 - u, QuestType::TRU);
        }
    }
    return std::nullopt;
}

// Each try draws a fresh level from 1 to h - 1, since a level may fail on the present field where
// another fits. After the first try and kMixRetries more, the fallback level's outcome is returned
// even if it is empty.
std::optional<Quest> LevelQuestions::MixOfLevels(const GradeCurriculum& grade, int h, int fallbackLevel) {
    std::optional<Quest> q = NewQuestFor(&grade, Draw(1, h));
    for (int i = 0; i < kMixRetries && !q; ++i) q = NewQuestFor(&grade, Draw(1, h));
    if (q) return q;
    return NewQuestFor(&grade, fallbackLevel);
}

// Only the first try goes through a level; the retries toss a coin between the row's own two
// calls. The last toss is returned as it comes, so the caller can still get no question.
std::optional<Quest> LevelQuestions::MixPreschool(const GradeCurriculum& grade, const LevelWay& way) {
    std::optional<Quest> q = NewQuestFor(&grade, Draw(1, way.levels));
    for (int i = 0; i < kMixRetries && !q; ++i) q = Draw(0, 2) == 1 ? Generate(way.other) : Generate(way.call);
    if (q) return q;
    return Draw(0, 2) == 0 ? Generate(way.call) : Generate(way.other);
}

// Random picks come first so that the choice varies among fitting numbers; the ordered scan then
// covers a fitting number the picks missed. The scan has its own range, which may differ from the
// accepted one. If both fail, the last pick is returned unchanged.
int32_t LevelQuestions::PickValue(const NumberBuilder& b) {
    const int n = static_cast<int>(resultListOnScreen.size());
    if (n == 0) return Draw(b.emptyFrom, b.emptyTo);
    const auto accepted = [&](int32_t x) { return Between(x, b.acceptLow, b.acceptHigh); };
    int32_t v = PickEntry();
    for (int extra = 0; extra < n && !accepted(v); ++extra) v = PickEntry();
    if (!accepted(v)) {
        for (int32_t entry : resultListOnScreen) {
            if (Between(entry, b.scanLow, b.scanHigh)) return entry;
        }
    }
    return v;
}

// Upper bounds are exclusive, so for v above 0 the last part is at least 1. With v = 14 and
// stepLimit 10, a = 6 leaves 8, b = 3 leaves 5: 6 + 3 + 5.
Quest LevelQuestions::SumOfThree(int32_t v, int32_t stepLimit) {
    const int32_t a = Draw(0, std::min(stepLimit, v));
    const int32_t rest = v - a;
    const int32_t b = Draw(0, std::min(stepLimit, rest));
    return Quest(a, b, QuestType::CONG, Quest(b, rest - b));
}

// Works upwards from the result, then splits the gap. With v = 5 and top = 20, s = 12 leaves a gap
// of 7 and f = 3 leaves 4: 12 - 3 - 4 = 5.
Quest LevelQuestions::DifferenceOfThree(int32_t v, int32_t top) {
    const int32_t s = Draw(v, top);
    const int32_t rest = s - v;
    const int32_t f = Draw(0, rest);
    return Quest(s, f, QuestType::TRU, Quest(f, rest - f));
}

// ---- Generators ----

Quest LevelQuestions::InUnits(Quest q, bool isTronTram, bool isTronChuc) {
    if (isTronTram) {
        q.firstNum *= 100;
        q.secondNum *= 100;
    }
    if (isTronChuc) {
        q.firstNum *= 10;
        q.secondNum *= 10;
    }
    return q;
}

// The bounds and the returned value are counted in units when a flag is set, so callers must pass
// their operands through InUnits. On an empty field maxNumber itself is not drawn.
std::optional<int32_t> LevelQuestions::PickFromScreen(int maxNumber, int minNumber, bool isTronTram, bool isTronChuc,
                                                      Test fit, Test scan) {
    const int n = static_cast<int>(resultListOnScreen.size());
    int32_t r;
    if (n == 0) {
        r = Draw(minNumber, maxNumber);
    } else if (isTronTram || isTronChuc) {
        const int32_t unit = isTronTram ? 100 : 10;
        int32_t entry = PickEntry();
        // Picks repeat at random until one is a whole multiple of the unit; the test after the
        // loop is needed because the limit can run out first. An entry of 300 counted in hundreds
        // gives 3.
        for (int picks = 1; picks < kUnitPicks && entry % unit != 0; ++picks) entry = PickEntry();
        if (entry % unit != 0) return std::nullopt;
        r = entry / unit;
    } else {
        r = PickEntry();
        for (int extra = 0; extra < n && !fit(r, minNumber, maxNumber); ++extra) r = PickEntry();
        if (!fit(r, minNumber, maxNumber)) {
            for (int32_t entry : resultListOnScreen) {
                if (scan(entry, minNumber, maxNumber)) {
                    r = entry;
                    break;
                }
            }
        }
    }
    // This inclusive check decides in the end, whatever fit and scan said. An addition with bounds
    // 0 to 10 and only 0 on the field fails both tests, yet 0 passes here and is asked as 0 + 0.
    // An entry the scan let through above maxNumber is dropped.
    if (r < minNumber || r > maxNumber) return std::nullopt;
    return r;
}

std::optional<Quest> LevelQuestions::RandomPhepCong(int maxNumber, int minNumber, int maxValueForSeconNum,
                                                    bool isTronTram, bool isTronChuc) {
    std::optional<int32_t> picked = PickFromScreen(
        maxNumber, minNumber, isTronTram, isTronChuc, [](int32_t r, int lo, int hi) { return r > lo && r <= hi; },
        [](int32_t r, int lo, int hi) { return r > lo && r < hi; });
    if (!picked) return std::nullopt;
    const int32_t r = *picked;
    int32_t first;
    int32_t second;
    if (maxValueForSeconNum < 0) {
        // Both operands are at least 1 for a result of 2 or more, as r itself is excluded from the
        // draw.
        first = Draw(1, r);
        second = r - first;
    } else {
        second = Draw(1, std::min(maxValueForSeconNum, r));
        first = r - second;
        // Moving the start to 10 shifts the difference into the second number so the sum holds: r
        // = 14 with second = 6 gives 8 + 6, which becomes 10 + 4.
        if (first <= 9) {  // a bounded addition starts from at least 10
            first = 10;
            second = r - 10;
        }
    }
    // A result of 0 has nothing to split (the draw above had an empty range and is made
    // only to keep the sequence of draws the same for every result): ask 0 + 0.
    if (r == 0) {
        first = 0;
        second = 0;
    }
    return InUnits(Quest(first, second, QuestType::CONG), isTronTram, isTronChuc);
}

std::optional<Quest> LevelQuestions::RandomPhepTru(int maxNumber, int minNumber, int maxValueForSeconNum,
                                                   bool isTronTram, bool isTronChuc) {
    std::optional<int32_t> picked = PickFromScreen(
        maxNumber, minNumber, isTronTram, isTronChuc, [](int32_t r, int, int hi) { return r < hi; },
        [](int32_t r, int lo, int) { return r != lo; });
    if (!picked) return std::nullopt;
    const int32_t r = *picked;
    // Drawn first even when the bound on the second number then decides the operands.
    const int32_t a = Draw(r + 1, maxNumber + 1);
    int32_t first = a;
    int32_t second = a - r;
    if (maxValueForSeconNum >= 0) {
        second = Draw(0, std::min(maxValueForSeconNum, r));
        first = r + second;
        // The second number is fixed at 9 and the start follows from it: r = 6 with second = 2
        // would start from 8, so 15 - 9 is asked.
        if (first <= 9) {  // start from at least 10
            second = 9;
            first = r + 9;
        }
        // Runs after the step above, as that can also push the start too high. The second number
        // is recomputed to keep the result: r = 18, second = 4 and maxNumber = 20 turn 22 - 4 into
        // 19 - 1.
        if (first > maxNumber) {
            first = maxNumber - 1;
            second = first - r;
        }
    }
    return InUnits(Quest(first, second, QuestType::TRU), isTronTram, isTronChuc);
}

std::optional<Quest> LevelQuestions::RandomPhepNhan(int maxNumber, int minNumber, int firstHeSo, int secondHeSo) {
    const int flip = Draw(0, 2);
    // Used only on an empty field but drawn every time, so the draws before the field is looked at
    // stay the same.
    const int m = Draw(1, 10);
    const int f = flip == 0 ? firstHeSo : secondHeSo;
    const int d = flip == 0 ? minNumber : maxNumber;
    // A zero table or bound cannot divide anything: no question rather than a crash.
    if (f == 0 || d == 0) return std::nullopt;
    // The divisions by f and d rely on the zero check above. With f and d both 2, 18 passes if
    // within the bounds, while 20 fails because its quotient is 10.
    auto good = [&](int32_t p) { return p >= minNumber && p <= maxNumber && p % f == 0 && p / d <= 9; };
    int32_t p;
    if (resultListOnScreen.empty()) {
        p = f * m;
    } else {
        p = PickEntry();
        for (int picks = 1; picks < kProductPicks && !good(p); ++picks) p = PickEntry();
    }
    if (!good(p)) return std::nullopt;
    return Quest(f, p / f, QuestType::NHAN);
}

Quest3So LevelQuestions::RandomPhepCong3So(int maxNumber, int minNumber, int /*maxValueForSeconNum*/, bool isTronTram) {
    const int n = static_cast<int>(resultListOnScreen.size());
    int32_t s;
    if (n == 0) {
        s = Draw(minNumber, maxNumber);
    } else {
        s = PickEntry();
        if (isTronTram) {
            s /= 100;
        } else {
            for (int extra = 0; extra < n && s <= minNumber; ++extra) s = PickEntry();
            if (s <= minNumber) {
                for (int32_t entry : resultListOnScreen) {
                    if (entry != minNumber) {
                        s = entry;
                        break;
                    }
                }
            }
        }
    }
    // Each part is drawn from what the earlier ones left, its upper end excluded: s = 7 with a = 3
    // leaves 4, and b = 2 leaves c = 2. For s above 0, c is therefore at least 1.
    int32_t a = Draw(0, s);
    int32_t b = Draw(0, s - a);
    int32_t c = s - a - b;
    if (isTronTram) {
        a *= 100;
        b *= 100;
        c *= 100;
    }
    return Quest3So(a, b, c, QuestType::CONG);
}

// Euclid's algorithm: 12 and 18 pass through (18, 12), (12, 6) and (6, 0) to give 6. A zero b
// returns a unchanged.
int LevelQuestions::USCLN(int a, int b) {
    while (b != 0) {
        int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// ---- Answer numbers ----

int32_t LevelQuestions::GetHoldingNumber() {
    if (!practiceAnswers.empty()) return PracticeHoldingNumber();
    const GradeCurriculum* grade = CurriculumFor(QuestionGradeIndex());
    if (!grade) return 0;
    const HoldRule& rule = grade->Row(QuestionLevelIndex()).hold;
    if (rule.first.kind == HoldDraw::NONE) return 0;
    engine::Random& random = QuestionRandom();
    int32_t n = DrawHolding(random, rule.first);
    // The last redraw is kept untested: with every candidate shown a repeat is allowed.
    for (int i = 0; i < kHoldingRedraws && OnScreen(n); ++i) n = DrawHolding(random, rule.redraw);
    return n;
}

// The parameter hides the member of the same name, so the comparison is with the question passed
// in. The member is left for the caller to update.
std::optional<Quest> LevelQuestions::GenNewQues(const Quest& lastQuest) {
    std::optional<Quest> q = RandomNewQuest();
    for (int comparisons = 0;;) {
        if (!q) return std::nullopt;
        if (!q->CompareWith(lastQuest)) return q;
        q = RandomNewQuest();
        // The draw after the last comparison is made but not used.
        if (++comparisons == kCompareLimit) return std::nullopt;
    }
}

// The current answer is left out of the candidates because FillNextNumber places it when it is
// missing. With answers 6, 8 and 12, answer 8 and 6 and 8 on the field, 12 is chosen; once 12 is
// shown too, 8 is repeated.
int32_t LevelQuestions::PracticeHoldingNumber() {
    const int32_t answer = lastQuest.result();
    std::vector<int32_t> free;
    for (int32_t n : practiceAnswers)
        if (n != answer && !OnScreen(n)) free.push_back(n);
    if (free.empty()) return answer;
    return free[static_cast<size_t>(Draw(0, static_cast<int>(free.size())))];
}

// The holding number is drawn even when the answer then replaces it, so its draws are used up
// either way. The append comes last, since both the redraws and the answer check must see the
// field without the new board.
int32_t LevelQuestions::FillNextNumber() {
    int32_t n = GetHoldingNumber();
    const int32_t answer = lastQuest.result();
    if (!OnScreen(answer)) n = answer;
    resultListOnScreen.push_back(n);
    return n;
}

}  // namespace corvane::Sumvale::Core
