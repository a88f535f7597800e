#pragma once
// The curriculum as data: for each grade, one row per level saying how its questions are asked
// (which generator, with which arguments) and how the numbers of new boards are drawn. The
// rows are in curriculum.cpp; LevelQuestions carries them out.
#include <cstdint>
#include <limits>
#include <span>

namespace corvane::Sumvale::Core {

// One call of a two-number generator.
struct GeneratorCall {
    enum class Op { NONE, ADD, SUBTRACT, TIMES } op = Op::NONE;
    int maxNumber = 0;
    int minNumber = 0;
    int maxValueForSeconNum = -1;  // ADD, SUBTRACT
    bool isTronTram = false;       // ADD, SUBTRACT: counted in hundreds
    bool isTronChuc = false;       // ADD, SUBTRACT: counted in tens
    int firstHeSo = 0;             // TIMES: the two tables
    int secondHeSo = 0;
};

// A question built back from one number taken off the field (three numbers, place value).
struct NumberBuilder {
    static constexpr int kAny = std::numeric_limits<int32_t>::max();
    enum class Shape { SUM_OF_THREE, DIFFERENCE_OF_THREE, UNITS_PLUS_TENS, UP_TO_NEXT_TEN } shape;
    int emptyFrom, emptyTo;     // the draw on an empty field, [from, to)
    int acceptLow, acceptHigh;  // a picked number is kept when in [low, high]
    int scanLow, scanHigh;      // else the first number on the field in [low, high]
    int largest;                // a number above it gives no question
    // SUM_OF_THREE: the bound of the first two steps; DIFFERENCE_OF_THREE: of the number started from.
    int bound = 0;
};

// How one level asks.
struct LevelWay {
    enum class Kind {
        NONE,           // no question
        CALL,           // `call`
        COIN,           // a coin: `call` or `other`
        BUILDER,        // `builder`
        MIX,            // a level drawn from [1, levels) until one asks, else `fallback`
        PRESCHOOL_MIX,  // a level drawn from [1, levels), then coins of `call` and `other`
        ONE_LEVEL_OF,   // a level drawn from [1, levels), asked once
    } kind = Kind::NONE;
    GeneratorCall call{};
    GeneratorCall other{};
    NumberBuilder builder{};
    int levels = 0;
    int fallback = 0;
};

// How one number for a new board is drawn.
struct HoldDraw {
    enum Kind { NONE, RANGE, TENS, HUNDREDS, TABLES } kind = NONE;
    int lo = 0;  // RANGE: lowest value; TABLES: the smaller table
    int hi = 0;  // RANGE: highest value; TABLES: the larger table
};

// The first draw, and the redraws while the number is already on the field.
struct HoldRule {
    HoldDraw first;
    HoldDraw redraw;
};

struct CurriculumRow {
    LevelWay ask;
    HoldRule hold;
};

struct GradeCurriculum {
    const char* name;                       // as GameBase::GradeToString gives it
    std::span<const CurriculumRow> levels;  // levels 1, 2, …
    CurriculumRow rest;                     // every level past those rows, and levels below 1
    const CurriculumRow& Row(int level) const {
        return level >= 1 && level <= static_cast<int>(levels.size()) ? levels[level - 1] : rest;
    }
};

// The grade with that index, or null for an index that names no grade (no questions, boards hold 0).
const GradeCurriculum* CurriculumFor(int gradeIndex);

}  // namespace corvane::Sumvale::Core
