#include "questions/level_questions.hpp"

#include <algorithm>
#include <string>

#include "core/game_base.hpp"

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

// How one holding number is drawn.
struct HoldDraw {
    enum Kind { NONE, RANGE, TENS, HUNDREDS, TABLES } kind = NONE;
    int lo = 0;  // RANGE: lowest value; TABLES: the smaller table
    int hi = 0;  // RANGE: highest value; TABLES: the larger table
};

struct HoldRule {
    HoldDraw first;
    HoldDraw redraw;
};

constexpr HoldDraw Range(int lo, int hi) { return {HoldDraw::RANGE, lo, hi}; }
constexpr HoldDraw Tables(int p, int q) { return {HoldDraw::TABLES, p, q}; }
constexpr HoldDraw kTens{HoldDraw::TENS, 0, 0};
constexpr HoldDraw kHundreds{HoldDraw::HUNDREDS, 0, 0};
constexpr HoldRule Same(HoldDraw d) { return {d, d}; }

int32_t DrawHolding(engine::Random& random, const HoldDraw& d) {
    switch (d.kind) {
        case HoldDraw::RANGE: return random.range(d.lo, d.hi + 1);
        case HoldDraw::TENS: return random.range(1, 10) * 10;
        case HoldDraw::HUNDREDS: return random.range(1, 10) * 100;
        case HoldDraw::TABLES: {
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

LevelQuestions::Grade LevelQuestions::GradeFromName(int gradeIndex) {
    const std::string name = GameBase::GradeToString(gradeIndex);
    if (name == "PRESCHOOL") return Grade::PRESCHOOL;
    if (name == "KINDERGARTEN") return Grade::KINDERGARTEN;
    if (name == "GRADE 1") return Grade::GRADE_1;
    if (name == "GRADE 2") return Grade::GRADE_2;
    if (name == "GRADE 3") return Grade::GRADE_3;
    return Grade::NONE;
}

bool LevelQuestions::OnScreen(int32_t number) const {
    return std::find(resultListOnScreen.begin(), resultListOnScreen.end(), number) != resultListOnScreen.end();
}

bool LevelQuestions::RemoveNumberOnScreen(int32_t number) {
    auto it = std::find(resultListOnScreen.begin(), resultListOnScreen.end(), number);
    if (it == resultListOnScreen.end()) return false;
    resultListOnScreen.erase(it);
    return true;
}

// ---- Curriculum ----

std::optional<Quest> LevelQuestions::RandomNewQuest(int currentSessionChoosingLevel) {
    int level = currentSessionChoosingLevel == -1 ? QuestionLevelIndex() : currentSessionChoosingLevel;
    return NewQuestFor(GradeFromName(QuestionGradeIndex()), level);
}

std::optional<Quest> LevelQuestions::NewQuestFor(Grade grade, int level) {
    switch (grade) {
        case Grade::PRESCHOOL:
            if (level == 1) return RandomPhepCong(6, 2);
            if (level == 2) return RandomPhepTru(5, 1);
            return MixPreschool();

        case Grade::KINDERGARTEN:
            if (level == 1) return RandomPhepCong(6, 2);
            if (level == 2) return RandomPhepTru(5, 1);
            if (level == 3) return Draw(0, 2) == 0 ? RandomPhepCong(6, 2) : RandomPhepTru(5, 1);
            return Draw(0, 2) == 0 ? RandomPhepCong(11, 2) : RandomPhepTru(10, 1);

        case Grade::GRADE_1:
            switch (level) {
                case 1: return RandomPhepCong(20, 0);
                case 2: return RandomPhepTru(20, 1);
                case 3: {  // three small steps adding up to the number shown
                    int32_t v = PickValue(
                        0, 21, [](int32_t x, int, int) { return Between(x, 1, 20); },
                        [](int32_t x, int, int) { return x >= 1; });
                    if (v > 20) return std::nullopt;
                    return SumOfThree(v, 9);
                }
                case 4: {  // taking two steps away from at most 9
                    int32_t v = PickValue(
                        1, 10, [](int32_t x, int, int) { return x <= 8; }, [](int32_t x, int, int) { return x <= 8; });
                    if (v > 9) return std::nullopt;
                    return DifferenceOfThree(v, 10);
                }
                case 5: return MixOfLevels(grade, 5, 1);
                case 6: return RandomPhepCong(10, 2, -1, false, true);
                case 7: return RandomPhepTru(10, 2, -1, false, true);
                case 8: {  // units plus tens: 47 = 7 + 40
                    int32_t v = PickValue(
                        11, 99, [](int32_t x, int, int) { return x >= 10; },
                        [](int32_t x, int, int) { return x >= 10; });
                    return Quest(v % 10, v - v % 10, QuestType::CONG);
                }
                case 9: {  // down from the next whole ten: 47 = 50 - 3
                    int32_t v = PickValue(
                        0, 90, [](int32_t x, int, int) { return x <= 89; },
                        [](int32_t x, int, int) { return x <= 89; });
                    int32_t u = v % 10;
                    if (u == 0) return Quest(v, 0, QuestType::TRU);
                    return Quest(v - u + 10, 10 - u, QuestType::TRU);
                }
                default: return MixOfLevels(grade, 10, 8);
            }

        case Grade::GRADE_2:
            switch (level) {
                case 1: return RandomPhepCong(100, 10, 9);
                case 2: return RandomPhepTru(100, 1, 9);
                case 3: return RandomPhepCong(10, 2, -1, true);
                case 4: return RandomPhepTru(9, 2, -1, true);
                case 5:  // one of the other levels; its outcome stands
                    return NewQuestFor(grade, Draw(1, 15));
                case 6: return RandomPhepCong(999, 0);
                case 7: return RandomPhepTru(999, 1);
                case 8: {  // three numbers adding up to at most 100
                    int32_t v = PickValue(
                        0, 100, [](int32_t x, int, int) { return Between(x, 1, 100); },
                        [](int32_t x, int, int) { return x >= 1; });
                    if (v > 100) return std::nullopt;
                    return SumOfThree(v, v);
                }
                case 9: {  // two steps away from at most 100
                    int32_t v = PickValue(
                        1, 100, [](int32_t x, int, int) { return x <= 100; },
                        [](int32_t x, int, int) { return x <= 100; });
                    if (v > 100) return std::nullopt;
                    return DifferenceOfThree(v, 100);
                }
                case 10: return MixOfLevels(grade, 10, 6);
                case 11: return RandomPhepNhan(20, 1, 1, 2);
                case 12: return RandomPhepNhan(30, 2, 2, 3);
                case 13: return RandomPhepNhan(40, 3, 3, 4);
                case 14: return RandomPhepNhan(50, 4, 4, 5);
                case 15: return MixOfLevels(grade, 15, 6);
                default: return std::nullopt;
            }

        case Grade::GRADE_3:
        case Grade::NONE: break;
    }
    return std::nullopt;
}

std::optional<Quest> LevelQuestions::MixOfLevels(Grade grade, int h, int fallbackLevel) {
    std::optional<Quest> q = NewQuestFor(grade, Draw(1, h));
    for (int i = 0; i < kMixRetries && !q; ++i) q = NewQuestFor(grade, Draw(1, h));
    if (q) return q;
    return NewQuestFor(grade, fallbackLevel);
}

std::optional<Quest> LevelQuestions::MixPreschool() {
    std::optional<Quest> q = NewQuestFor(Grade::PRESCHOOL, Draw(1, 3));
    for (int i = 0; i < kMixRetries && !q; ++i) q = Draw(0, 2) == 1 ? RandomPhepTru(5, 1) : RandomPhepCong(6, 2);
    if (q) return q;
    return Draw(0, 2) == 0 ? RandomPhepCong(6, 2) : RandomPhepTru(5, 1);
}

int32_t LevelQuestions::PickValue(int emptyFrom, int emptyTo, Test accept, Test scan) {
    const int n = static_cast<int>(resultListOnScreen.size());
    if (n == 0) return Draw(emptyFrom, emptyTo);
    int32_t v = PickEntry();
    for (int extra = 0; extra < n && !accept(v, 0, 0); ++extra) v = PickEntry();
    if (!accept(v, 0, 0)) {
        for (int32_t entry : resultListOnScreen) {
            if (scan(entry, 0, 0)) return entry;
        }
    }
    return v;
}

Quest LevelQuestions::SumOfThree(int32_t v, int32_t stepLimit) {
    const int32_t a = Draw(0, std::min(stepLimit, v));
    const int32_t rest = v - a;
    const int32_t b = Draw(0, std::min(stepLimit, rest));
    return Quest(a, b, QuestType::CONG, Quest(b, rest - b));
}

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

std::optional<int32_t> LevelQuestions::PickFromScreen(int maxNumber, int minNumber, bool isTronTram, bool isTronChuc,
                                                      Test fit, Test scan) {
    const int n = static_cast<int>(resultListOnScreen.size());
    int32_t r;
    if (n == 0) {
        r = Draw(minNumber, maxNumber);
    } else if (isTronTram || isTronChuc) {
        const int32_t unit = isTronTram ? 100 : 10;
        int32_t entry = PickEntry();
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
        first = Draw(1, r);
        second = r - first;
    } else {
        second = Draw(1, std::min(maxValueForSeconNum, r));
        first = r - second;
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
        if (first <= 9) {  // start from at least 10
            second = 9;
            first = r + 9;
        }
        if (first > maxNumber) {
            first = maxNumber - 1;
            second = first - r;
        }
    }
    return InUnits(Quest(first, second, QuestType::TRU), isTronTram, isTronChuc);
}

std::optional<Quest> LevelQuestions::RandomPhepNhan(int maxNumber, int minNumber, int firstHeSo, int secondHeSo) {
    const int flip = Draw(0, 2);
    const int m = Draw(1, 10);
    const int f = flip == 0 ? firstHeSo : secondHeSo;
    const int d = flip == 0 ? minNumber : maxNumber;
    // A zero table or bound cannot divide anything: no question rather than a crash.
    if (f == 0 || d == 0) return std::nullopt;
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
    const int level = QuestionLevelIndex();
    HoldRule rule;  // none: 0 without a draw
    switch (GradeFromName(QuestionGradeIndex())) {
        case Grade::PRESCHOOL:
            rule = level == 1 ? Same(Range(2, 4)) : level == 2 ? Same(Range(1, 4)) : HoldRule{Range(1, 5), Range(1, 4)};
            break;
        case Grade::KINDERGARTEN:
            rule = level == 1   ? Same(Range(2, 4))
                   : level == 2 ? Same(Range(1, 4))
                   : level == 3 ? HoldRule{Range(1, 5), Range(1, 4)}
                                : HoldRule{Range(1, 10), Range(1, 9)};
            break;
        case Grade::GRADE_1:
            switch (level) {
                case 1: rule = Same(Range(1, 20)); break;
                case 2: rule = Same(Range(0, 20)); break;
                case 3: rule = Same(Range(3, 20)); break;
                case 4: rule = {Range(3, 8), Range(1, 8)}; break;
                case 5: rule = {Range(0, 20), Range(1, 20)}; break;
                case 6:
                case 7: rule = Same(kTens); break;
                case 8: rule = Same(Range(11, 98)); break;
                case 9: rule = Same(Range(0, 98)); break;
                default: rule = Same(Range(1, 98)); break;
            }
            break;
        case Grade::GRADE_2:
            switch (level) {
                case 1: rule = Same(Range(10, 99)); break;
                case 2: rule = {Range(0, 98), Range(2, 98)}; break;
                case 3:
                case 4: rule = Same(kHundreds); break;
                case 5:
                case 6:
                case 7: rule = {Range(1, 998), Range(0, 998)}; break;
                case 8:
                case 9:
                case 10: rule = {Range(1, 99), Range(0, 99)}; break;
                case 11: rule = Same(Tables(1, 2)); break;
                case 12: rule = Same(Tables(2, 3)); break;
                case 13: rule = Same(Tables(3, 4)); break;
                case 14: rule = Same(Tables(4, 5)); break;
                case 15: rule = {Range(1, 999), Range(0, 999)}; break;
                default: break;
            }
            break;
        case Grade::GRADE_3:
        case Grade::NONE: break;
    }
    if (rule.first.kind == HoldDraw::NONE) return 0;
    engine::Random& random = QuestionRandom();
    int32_t n = DrawHolding(random, rule.first);
    // The last redraw is kept untested: with every candidate shown a repeat is allowed.
    for (int i = 0; i < kHoldingRedraws && OnScreen(n); ++i) n = DrawHolding(random, rule.redraw);
    return n;
}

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

int32_t LevelQuestions::FillNextNumber() {
    int32_t n = GetHoldingNumber();
    const int32_t answer = lastQuest.result();
    if (!OnScreen(answer)) n = answer;
    resultListOnScreen.push_back(n);
    return n;
}

}  // namespace corvane::Sumvale::Core
