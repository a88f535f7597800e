/*
 * Holds, as compile-time tables, which questions each level of a grade asks and which numbers its
 * new boards draw. Small constexpr helpers build the entries: a generator call or number builder
 * is wrapped in a LevelWay, paired with a HoldRule to make a row, and the rows are gathered under
 * a grade name with a rest row. CurriculumFor turns a grade index into that name and hands back
 * the matching entry. Nothing is drawn here; the tables only describe the draws and hold no
 * changing state.
 */
#include "questions/curriculum.hpp"

#include <string>

#include "core/game_base.hpp"

namespace corvane::Sumvale::Core {

namespace {

using Op = GeneratorCall::Op;
using Kind = LevelWay::Kind;
using Shape = NumberBuilder::Shape;
constexpr int kAny = NumberBuilder::kAny;
// No 32-bit value lies below this, so as the low end of a pair it shuts nothing out.
constexpr int kNone = std::numeric_limits<int32_t>::min();

// ---- the generator calls

constexpr GeneratorCall Add(int maxNumber, int minNumber, int maxValueForSeconNum = -1) {
    // Filled by position, so these must stay the first four members of GeneratorCall, in this
    // order. The largest number comes first, the reverse of Range: Add(6, 2) has maxNumber 6 and
    // minNumber 2.
    return {Op::ADD, maxNumber, minNumber, maxValueForSeconNum};
}
constexpr GeneratorCall Subtract(int maxNumber, int minNumber, int maxValueForSeconNum = -1) {
    return {Op::SUBTRACT, maxNumber, minNumber, maxValueForSeconNum};
}
constexpr GeneratorCall Times(int maxNumber, int minNumber, int firstHeSo, int secondHeSo) {
    // Named members leave maxValueForSeconNum at the struct's own default, where Add and Subtract
    // always set it.
    return {.op = Op::TIMES,
            .maxNumber = maxNumber,
            .minNumber = minNumber,
            .firstHeSo = firstHeSo,
            .secondHeSo = secondHeSo};
}
constexpr GeneratorCall InTens(GeneratorCall call) {
    // Changes only the flag on its own copy: InTens(Add(10, 2)) still carries 10 and 2, not 100
    // and 20.
    call.isTronChuc = true;
    return call;
}
constexpr GeneratorCall InHundreds(GeneratorCall call) {
    call.isTronTram = true;
    return call;
}

// ---- the builders: empty field, accepted, scanned, largest, bound

// 14 = 5 + 7 + 2, the first two steps below 9.
constexpr NumberBuilder kSmallStepsUpTo20{Shape::SUM_OF_THREE, 0, 21, 1, 20, 1, kAny, 20, 9};
// 3 = 8 - 2 - 3, from at most 9.
constexpr NumberBuilder kTwoStepsDownFrom9{Shape::DIFFERENCE_OF_THREE, 1, 10, kNone, 8, kNone, 8, 9, 10};
// 60 = 25 + 30 + 5.
constexpr NumberBuilder kThreeUpTo100{Shape::SUM_OF_THREE, 0, 100, 1, 100, 1, kAny, 100, kAny};
// 40 = 90 - 30 - 20, from at most 100.
constexpr NumberBuilder kTwoStepsDownFrom100{Shape::DIFFERENCE_OF_THREE, 1, 100, kNone, 100, kNone, 100, 100, 100};
// 47 = 7 + 40.
constexpr NumberBuilder kUnitsPlusTens{Shape::UNITS_PLUS_TENS, 11, 99, 10, kAny, 10, kAny, kAny};
// 47 = 50 - 3.
constexpr NumberBuilder kDownFromNextTen{Shape::UP_TO_NEXT_TEN, 0, 90, kNone, 89, kNone, 89, kAny};

// ---- how a level asks

constexpr LevelWay Ask(GeneratorCall call) { return {.kind = Kind::CALL, .call = call}; }
constexpr LevelWay Coin(GeneratorCall heads, GeneratorCall tails) {
    return {.kind = Kind::COIN, .call = heads, .other = tails};
}
constexpr LevelWay Build(NumberBuilder builder) { return {.kind = Kind::BUILDER, .builder = builder}; }
// A level from 1 to below `levels` until one asks (at most 101 draws), else the fallback level.
constexpr LevelWay MixOf(int levels, int fallback) {
    // The bound is exclusive: MixOf(5, 1) on grade 1's level 5 draws from levels 1 to 4, so the
    // row does not draw itself, and falls back to level 1.
    return {.kind = Kind::MIX, .levels = levels, .fallback = fallback};
}
// One level from 1 to below `levels`, whatever it gives.
constexpr LevelWay OneLevelOf(int levels) { return {.kind = Kind::ONE_LEVEL_OF, .levels = levels}; }
// Levels 1 and 2, then the coins the first two levels ask with.
constexpr LevelWay PreschoolMix(GeneratorCall heads, GeneratorCall tails) {
    // The 3 is fixed here, so a third preschool row would not join the mix by itself.
    return {.kind = Kind::PRESCHOOL_MIX, .call = heads, .other = tails, .levels = 3};
}
// Rests on LevelWay's defaults, which must go on meaning that nothing is asked.
constexpr LevelWay kNoQuestion{};

// ---- the numbers of new boards

constexpr HoldDraw Range(int lo, int hi) { return {HoldDraw::RANGE, lo, hi}; }
// Shares its two slots with Range, where they are the low and high ends; the kind tells which
// reading applies.
constexpr HoldDraw Tables(int p, int q) { return {HoldDraw::TABLES, p, q}; }
constexpr HoldDraw kTens{HoldDraw::TENS, 0, 0};
constexpr HoldDraw kHundreds{HoldDraw::HUNDREDS, 0, 0};
constexpr HoldRule Same(HoldDraw d) { return {d, d}; }
constexpr HoldRule Redrawn(HoldDraw first, HoldDraw redraw) { return {first, redraw}; }
constexpr HoldRule kNoNumber{};

// ---- the grades, a row a level

constexpr CurriculumRow kPreschool[] = {
    /* 1 */ {Ask(Add(6, 2)), Same(Range(2, 4))},
    /* 2 */ {Ask(Subtract(5, 1)), Same(Range(1, 4))},
};

constexpr CurriculumRow kKindergarten[] = {
    /* 1 */ {Ask(Add(6, 2)), Same(Range(2, 4))},
    /* 2 */ {Ask(Subtract(5, 1)), Same(Range(1, 4))},
    /* 3 */ {Coin(Add(6, 2), Subtract(5, 1)), Redrawn(Range(1, 5), Range(1, 4))},
};

// A row's place is its level, and the numbers in the comments are only labels. Inserting a row
// shifts those after it, so the bounds and fallbacks of the mixes must move too: the rest row's
// MixOf(10, 8) covers all nine rows.
constexpr CurriculumRow kGrade1[] = {
    /* 1 */ {Ask(Add(20, 0)), Same(Range(1, 20))},
    /* 2 */ {Ask(Subtract(20, 1)), Same(Range(0, 20))},
    /* 3 */ {Build(kSmallStepsUpTo20), Same(Range(3, 20))},
    /* 4 */ {Build(kTwoStepsDownFrom9), Redrawn(Range(3, 8), Range(1, 8))},
    /* 5 */ {MixOf(5, 1), Redrawn(Range(0, 20), Range(1, 20))},
    /* 6 */ {Ask(InTens(Add(10, 2))), Same(kTens)},
    /* 7 */ {Ask(InTens(Subtract(10, 2))), Same(kTens)},
    /* 8 */ {Build(kUnitsPlusTens), Same(Range(11, 98))},
    /* 9 */ {Build(kDownFromNextTen), Same(Range(0, 98))},
};

// In rows 11 to 14 the board's Tables repeat the last two arguments of Times, and the largest
// number is ten times the second: Times(30, 2, 2, 3) goes with Tables(2, 3). Change them together.
constexpr CurriculumRow kGrade2[] = {
    /*  1 */ {Ask(Add(100, 10, 9)), Same(Range(10, 99))},
    /*  2 */ {Ask(Subtract(100, 1, 9)), Redrawn(Range(0, 98), Range(2, 98))},
    /*  3 */ {Ask(InHundreds(Add(10, 2))), Same(kHundreds)},
    /*  4 */ {Ask(InHundreds(Subtract(9, 2))), Same(kHundreds)},
    /*  5 */ {OneLevelOf(15), Redrawn(Range(1, 998), Range(0, 998))},
    /*  6 */ {Ask(Add(999, 0)), Redrawn(Range(1, 998), Range(0, 998))},
    /*  7 */ {Ask(Subtract(999, 1)), Redrawn(Range(1, 998), Range(0, 998))},
    /*  8 */ {Build(kThreeUpTo100), Redrawn(Range(1, 99), Range(0, 99))},
    /*  9 */ {Build(kTwoStepsDownFrom100), Redrawn(Range(1, 99), Range(0, 99))},
    /* 10 */ {MixOf(10, 6), Redrawn(Range(1, 99), Range(0, 99))},
    /* 11 */ {Ask(Times(20, 1, 1, 2)), Same(Tables(1, 2))},
    /* 12 */ {Ask(Times(30, 2, 2, 3)), Same(Tables(2, 3))},
    /* 13 */ {Ask(Times(40, 3, 3, 4)), Same(Tables(3, 4))},
    /* 14 */ {Ask(Times(50, 4, 4, 5)), Same(Tables(4, 5))},
    /* 15 */ {MixOf(15, 6), Redrawn(Range(1, 999), Range(0, 999))},
};

// The rest row stands for every level past a grade's rows (and for levels below 1).
constexpr GradeCurriculum kCurriculum[] = {
    {"PRESCHOOL", kPreschool, {PreschoolMix(Add(6, 2), Subtract(5, 1)), Redrawn(Range(1, 5), Range(1, 4))}},
    {"KINDERGARTEN", kKindergarten, {Coin(Add(11, 2), Subtract(10, 1)), Redrawn(Range(1, 10), Range(1, 9))}},
    {"GRADE 1", kGrade1, {MixOf(10, 8), Same(Range(1, 98))}},
    {"GRADE 2", kGrade2, {kNoQuestion, kNoNumber}},
    // Its levels are closed: no questions, and boards hold 0.
    {"GRADE 3", {}, {kNoQuestion, kNoNumber}},
};

}  // namespace

// The result points into a static table, so it stays valid for the whole run and is not the
// caller's to free.
const GradeCurriculum* CurriculumFor(int gradeIndex) {
    // Grades are matched by text, not by position, so the order of kCurriculum is free but its
    // names must equal what GradeToString returns, letter for letter.
    const std::string name = GameBase::GradeToString(gradeIndex);
    for (const GradeCurriculum& grade : kCurriculum)
        if (name == grade.name) return &grade;
    // Null means the name has no entry; a closed grade such as GRADE 3 still returns one, with no
    // rows.
    return nullptr;
}

}  // namespace corvane::Sumvale::Core
