// The curriculum by grade and level, the numbers given to new boards and the drawing of
// the next question, including a simulated field over every grade and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "questions/level_questions.hpp"
#include "questions/quest.hpp"
#include "questions_testing.hpp"
#include "support/scripted_random.hpp"

using corvane::Sumvale::Core::LevelQuestions;

namespace {

// These are the values questionGrade takes, so -1 is a real grade. The same -1 passed as a level
// means something else: the current level.
constexpr int PRESCHOOL = -1, KINDERGARTEN = 0, GRADE_1 = 1, GRADE_2 = 2, GRADE_3 = 3;

// Ties one recording generator to one LevelQuestions, so a test can script the draws, list their
// ranges or reseed them. The generator is declared first and so outlives the object that holds its
// address.
struct Field : ::testing::Test {
    RecordingRandom random{3};
    LevelQuestions lq;
    Field() { lq.SetQuestionRandom(&random); }
    // Replaces the grade, the level and the whole field, which is emptied when no numbers are
    // given. The last question and any script left over stay as they were.
    void At(int grade, int level, std::vector<int32_t> field = {}) {
        lq.questionGrade = grade;
        lq.questionLevel = level;
        lq.resultListOnScreen = std::move(field);
    }
    // Uses up scripted draws a failed case left behind, so they cannot shift the draws of the next
    // case. Recording stops first to keep these draws out of the list.
    void Drain() {
        random.recordCalls(false);
        while (random.scriptedLeft() > 0) random.range(0, 1);
    }
};

using CurriculumFixture = Field;

// The script holds the values the generator returns, in order: picks from the field by index, then
// the numbers of the question. For field 14 the draws 0, 5, 7 pick 14 and give 5 + 7 + 2. A
// question with three numbers repeats its second number at the start of the added Quest, hence
// Quest(7, 2). Subtraction runs the same way: 8 - 2 - 3 gives the 3 on the field.
TEST_F(CurriculumFixture, WorkedExamples) {
    struct Case {
        std::string name;
        int grade, level;
        std::vector<int32_t> field;
        std::vector<int> script;
        std::optional<Quest> expected;
    };
    const std::vector<Case> cases = {
        {"G1/1 too-large numbers are passed over", GRADE_1, 1, {7, 25}, {1, 1, 1, 3}, Quest(3, 4, CONG)},
        {"G1/3 three small steps", GRADE_1, 3, {14}, {0, 5, 7}, Quest(5, 7, CONG, Quest(7, 2))},
        {"G1/3 too large after the scan", GRADE_1, 3, {25}, {0, 0}, std::nullopt},
        {"G1/4 9 passes the final check", GRADE_1, 4, {9}, {0, 0, 9}, Quest(9, 0, TRU, Quest(0, 0))},
        {"G1/4 two steps down", GRADE_1, 4, {3}, {0, 8, 2}, Quest(8, 2, TRU, Quest(2, 3))},
        {"G1/4 scan takes the first fitting", GRADE_1, 4, {9, 3, 5}, {0, 0, 0, 0, 8, 2}, Quest(8, 2, TRU, Quest(2, 3))},
        {"G1/8 units plus tens", GRADE_1, 8, {47}, {0}, Quest(7, 40, CONG)},
        {"G1/8 whole ten", GRADE_1, 8, {30}, {0}, Quest(0, 30, CONG)},
        {"G1/8 small number kept", GRADE_1, 8, {5}, {0, 0}, Quest(5, 0, CONG)},
        {"G1/8 free", GRADE_1, 8, {}, {47}, Quest(7, 40, CONG)},
        {"G1/9 up to the next ten", GRADE_1, 9, {47}, {0}, Quest(50, 3, TRU)},
        {"G1/9 whole ten", GRADE_1, 9, {40}, {0}, Quest(40, 0, TRU)},
        {"G1/9 past 89", GRADE_1, 9, {95}, {0, 0}, Quest(100, 5, TRU)},
        {"G2/8 three numbers", GRADE_2, 8, {40}, {0, 10, 20}, Quest(10, 20, CONG, Quest(20, 10))},
        {"G2/9 scan finds 60", GRADE_2, 9, {150, 60}, {0, 0, 0, 70, 4}, Quest(70, 4, TRU, Quest(4, 6))},
        {"K/3 coin subtraction", KINDERGARTEN, 3, {3}, {1, 0, 5}, Quest(5, 2, TRU)},
        {"K/3 coin addition", KINDERGARTEN, 3, {3}, {0, 0, 2}, Quest(2, 1, CONG)},
        {"K/4 coin addition", KINDERGARTEN, 4, {10}, {0, 0, 4}, Quest(4, 6, CONG)},
        {"K/4 coin subtraction", KINDERGARTEN, 4, {10}, {1, 0, 0}, Quest(11, 1, TRU)},
        {"K/3 coin fails once", KINDERGARTEN, 3, {9}, {0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.grade, c.level, c.field);
        random.script(c.script);
        EXPECT_EQ(lq.RandomNewQuest(), c.expected);
        // Nothing left in the script shows that every draw listed for the case was really made;
        // the right question alone would not prove that.
        EXPECT_EQ(random.scriptedLeft(), 0u);
        Drain();
    }
}

// Preschool mixes: one try at level 1 or 2, a hundred coin flips, one last coin.
TEST_F(CurriculumFixture, PreschoolMixDrawOrder) {
    At(PRESCHOOL, 3, {9});  // 9 fits neither 2..6 nor 1..5
    random.recordCalls(true);
    EXPECT_EQ(lq.RandomNewQuest(), std::nullopt);
    // With one number on the field each pick draws from {0, 1}, and a level that finds nothing has
    // picked twice.
    const Calls twoPicks = {{0, 1}, {0, 1}};
    Calls expected = {{1, 3}};
    expected.insert(expected.end(), twoPicks.begin(), twoPicks.end());
    // 101 stands for the hundred flips and the last coin. With the first try the list comes to 3 +
    // 101 * 3 = 306 draws.
    for (int i = 0; i < 101; ++i) {
        expected.push_back({0, 2});
        expected.insert(expected.end(), twoPicks.begin(), twoPicks.end());
    }
    EXPECT_EQ(random.recordedCalls(), expected);
}

TEST_F(CurriculumFixture, PreschoolMixKeepsTheFirstQuestionFound) {
    At(PRESCHOOL, 9, {3});
    random.script({2, 0, 5});  // level 2: 3 on the field, first number 5
    // The draws are the level, the pick of 3 and the first number, so 5 - 2 = 3 comes out of the
    // first try and no coin is needed.
    EXPECT_EQ(lq.RandomNewQuest(), Quest(5, 2, TRU));
    EXPECT_EQ(random.scriptedLeft(), 0u);
}

// A mix tries 101 levels, each drawn anew, then falls back to a fixed level.
TEST_F(CurriculumFixture, MixFallsBackAfter101Tries) {
    // h is the upper end of the level draw and is itself never drawn: with 10 the mix takes levels
    // 1 to 9, with 15 levels 1 to 14.
    struct Case {
        int grade, level;
        int h;  // levels drawn from 1..h-1
        std::vector<int32_t> field;
        std::vector<int> fallbackScript;
        std::optional<Quest> expected;
    };
    const std::vector<Case> cases = {
        {GRADE_1, 10, 10, {25}, {0}, Quest(5, 20, CONG)},  // fallback level 8
        {GRADE_1, 13, 10, {25}, {0}, Quest(5, 20, CONG)},
        {GRADE_2, 10, 10, {5}, {0, 2}, Quest(2, 3, CONG)},  // fallback level 6
        {GRADE_2, 15, 15, {5}, {0, 2}, Quest(2, 3, CONG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        At(c.grade, c.level, c.field);
        // Every try draws level 1, which finds nothing on this field in two picks.
        for (int i = 0; i < 101; ++i) random.script({1, 0, 0});
        // Comes after the 303 values of the failing tries, so it is reached only if the mix makes
        // exactly 101 of them. For field 25 the single pick then gives 5 + 20, and for field 5 the
        // draws 0 and 2 give 2 + 3.
        random.script(c.fallbackScript);
        random.recordCalls(true);
        EXPECT_EQ(lq.RandomNewQuest(), c.expected);
        EXPECT_EQ(random.scriptedLeft(), 0u);
        // Counts the level draws by their range, which no other draw on these fields shares.
        EXPECT_EQ(std::count(random.recordedCalls().begin(), random.recordedCalls().end(), std::make_pair(1, c.h)),
                  101);
        Drain();
    }
    // Grade 1 level 5 falls back to level 1, which can fail as well.
    At(GRADE_1, 5, {25});
    // No script is needed here. Levels 1 to 4 give results of 20 at most, so 25 fails every try
    // whichever level is drawn, and the fallback too.
    random.recordCalls(true);
    EXPECT_EQ(lq.RandomNewQuest(), std::nullopt);
    EXPECT_EQ(std::count(random.recordedCalls().begin(), random.recordedCalls().end(), std::make_pair(1, 5)), 101);
}

TEST_F(CurriculumFixture, Grade2Level5TakesOneLevelAsItIs) {
    At(GRADE_2, 5, {0});
    random.script({2});  // level 2 cannot use 0
    random.recordCalls(true);
    EXPECT_EQ(lq.RandomNewQuest(), std::nullopt);
    // One level draw and one pick are all that happens. Unlike the mixes above, this level neither
    // tries again nor falls back when the drawn level finds nothing.
    EXPECT_EQ(random.recordedCalls(), (Calls{{1, 15}, {0, 1}}));
}

// Levels that share a row of the curriculum draw the same questions from the same
// draws; -1 stands for the current level.
TEST_F(CurriculumFixture, SharedRowsBehaveAlike) {
    // sameAs is a level of the same grade. Levels past either end, such as 0, 16 or -7, are
    // included because these grades treat them like a mixed level.
    struct Case {
        int grade, level, sameAs;
    };
    const std::vector<Case> cases = {
        {KINDERGARTEN, 9, 4}, {KINDERGARTEN, 15, 4}, {KINDERGARTEN, 0, 4}, {KINDERGARTEN, 16, 4}, {PRESCHOOL, 15, 3},
        {PRESCHOOL, 4, 3},    {PRESCHOOL, 0, 3},     {PRESCHOOL, 16, 3},   {PRESCHOOL, -7, 3},    {GRADE_1, 11, 10},
        {GRADE_1, 15, 10},    {GRADE_1, 0, 10},      {GRADE_1, 16, 10},    {GRADE_1, -4, 10},
    };
    engine::Random fields(19);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.grade << "/" << c.level);
        for (int i = 0; i < 300; ++i) {
            // The upper end of a range is left out, so a field has 0 to 5 numbers. Half of them
            // are 0 to 29 and the other half whole tens up to 100, which gives both the small and
            // the tens levels something to fit.
            std::vector<int32_t> field(fields.range(0, 6));
            for (int32_t& v : field) v = fields.range(0, 2) ? fields.range(0, 30) : fields.range(0, 11) * 10;
            const uint64_t seed = 1000 + i;

            At(c.grade, c.level, field);
            random.reseed(seed);
            random.recordCalls(true);
            std::optional<Quest> a = lq.RandomNewQuest();
            Calls aCalls = random.recordedCalls();

            // The level to compare with goes in as an argument while questionLevel holds 99. The
            // first run names its level through the field instead, so both ways of choosing a
            // level are compared, from the same seed.
            At(c.grade, 99, field);
            random.reseed(seed);
            random.recordCalls(true);
            std::optional<Quest> b = lq.RandomNewQuest(c.sameAs);
            ASSERT_EQ(a, b);
            // Equal questions are not enough: the ranges drawn must match too, or two rows could
            // agree here by chance.
            ASSERT_EQ(aCalls, random.recordedCalls());
        }
    }
}

TEST_F(CurriculumFixture, GradesAndLevelsWithoutQuestions) {
    struct Case {
        int grade, level;
    };
    // Grade 2 has no row for levels outside 1 to 15, unlike the lower grades, whose outside levels
    // share a mixed row.
    std::vector<Case> cases = {{GRADE_2, 0}, {GRADE_2, 16}, {GRADE_2, -3}};
    for (int level = 0; level <= 16; ++level) {
        cases.push_back({GRADE_3, level});
        cases.push_back({4, level});
        cases.push_back({-2, level});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.grade << "/" << c.level);
        // Tried with and without numbers, since a free question on an empty field takes another
        // path than a pick. In both cases not a single draw may be made.
        for (const std::vector<int32_t>& field : {std::vector<int32_t>{}, std::vector<int32_t>{3, 40, 500}}) {
            At(c.grade, c.level, field);
            random.recordCalls(true);
            EXPECT_EQ(lq.RandomNewQuest(), std::nullopt);
            EXPECT_TRUE(random.recordedCalls().empty());
        }
    }
    // Only -1 stands for the current level; another negative level is a level of its own.
    At(GRADE_2, 1);
    // Level 1 has questions, so none coming back shows that -3 was not taken for the current
    // level.
    EXPECT_EQ(lq.RandomNewQuest(-3), std::nullopt);
}

// The form each fixed level promises; a mixed level gives the form of one of the levels
// it mixes.
bool Between(int32_t v, int lo, int hi) { return v >= lo && v <= hi; }

// Both ends count as inside, and a question with a third number never passes.
bool Plain(const Quest& q, QuestType type, int lo, int hi) {
    return q.type == type && !q.additionQuest && Between(q.result(), lo, hi);
}
// Zero counts as a multiple of any unit, so 0 + 20 passes for a unit of 10.
bool Units(const Quest& q, int unit) { return q.firstNum % unit == 0 && q.secondNum % unit == 0; }
// The added Quest must begin with the second number of the main one: 5 + 7 + 2 is held as (5, 7)
// and (7, 2). None of the three numbers may be negative.
bool ThreeNumbers(const Quest& q, QuestType type) {
    return q.type == type && q.additionQuest && q.additionQuest->firstNum == q.secondNum && q.firstNum >= 0 &&
           q.secondNum >= 0 && q.additionQuest->secondNum >= 0;
}
// The two tables end differently: for p 2 and t 3, 2 x 9 is the largest of the first while 3 x 10
// still passes in the second.
bool Tables(const Quest& q, int p, int t) {
    return q.type == NHAN && !q.additionQuest &&
           ((q.firstNum == p && Between(q.secondNum, 1, 9)) || (q.firstNum == t && Between(q.secondNum, 1, 10)));
}

// Judges a question by its shape alone, without looking at the field. Grades other than the lower
// three are judged by the grade 2 rows, so callers pass only grades that have questions.
bool FitsLevel(int grade, int level, const Quest& q) {
    // Calls FitsLevel again for each level in the range. The ranges given to it must leave out the
    // mixed level that asks, or the recursion would not end; that is why grade 2 steps over 5 and
    // 10.
    auto anyOf = [&](int from, int to) {
        for (int l = from; l <= to; ++l) {
            if (FitsLevel(grade, l, q)) return true;
        }
        return false;
    };
    const bool small = grade == PRESCHOOL || (grade == KINDERGARTEN && level <= 3);
    if (small) {
        if (level == 1) return Plain(q, CONG, 2, 6) && q.firstNum >= 1 && q.secondNum >= 1;
        if (level == 2) return Plain(q, TRU, 1, 5) && q.secondNum >= 1 && q.firstNum <= 6;
        return anyOf(1, 2);
    }
    if (grade == KINDERGARTEN) {
        // The largest difference is 10 and at least 1 is taken away, so the first number may reach
        // 11, as in 11 - 1.
        return (Plain(q, CONG, 2, 11) && q.firstNum >= 1 && q.secondNum >= 1) ||
               (Plain(q, TRU, 1, 10) && q.secondNum >= 1 && q.firstNum <= 11);
    }
    if (grade == GRADE_1) {
        switch (level) {
            case 1: return Plain(q, CONG, 0, 20) && q.firstNum >= 0 && q.secondNum >= 0;
            case 2: return Plain(q, TRU, 1, 20) && q.secondNum >= 1 && q.firstNum <= 21;
            case 3: return ThreeNumbers(q, CONG) && q.firstNum <= 8 && q.secondNum <= 8 && q.result() <= 20;
            case 4: return ThreeNumbers(q, TRU) && q.firstNum <= 9 && Between(q.result(), 0, 9);
            case 5: return anyOf(1, 4);
            case 6: return Plain(q, CONG, 20, 100) && Units(q, 10);
            case 7: return Plain(q, TRU, 20, 100) && Units(q, 10);
            // A number split into units and tens, the units first: 47 is 7 + 40, and a whole ten
            // such as 30 is 0 + 30.
            case 8: return Plain(q, CONG, 0, 1000) && Between(q.firstNum, 0, 9) && q.secondNum % 10 == 0;
            // Counts down from a whole ten: 47 is 50 - 3, and 40 itself is 40 - 0. For 95 the
            // first number is 100, so it may pass 99.
            case 9: return Plain(q, TRU, 0, 1000) && Between(q.secondNum, 0, 9) && q.firstNum % 10 == 0;
            default: return anyOf(1, 9);
        }
    }
    switch (level) {  // grade 2
        case 1: return Plain(q, CONG, 10, 100) && Between(q.secondNum, 0, 8) && q.firstNum >= 10;
        case 2: return Plain(q, TRU, 1, 100) && q.secondNum <= 9;
        case 3: return Plain(q, CONG, 200, 1000) && Units(q, 100);
        case 4: return Plain(q, TRU, 200, 900) && Units(q, 100);
        case 5:  // 5 draws any of 1 to 14, and 10 may draw 5: every fixed level is possible
        case 10:
        case 15: return anyOf(1, 4) || anyOf(6, 9) || anyOf(11, 14);
        case 6: return Plain(q, CONG, 0, 999);
        case 7: return Plain(q, TRU, 1, 999);
        case 8: return ThreeNumbers(q, CONG) && q.result() <= 100;
        // The first number stays within 99 unless the result is larger. A result of 100 allows
        // only a first number of 100, with nothing taken away.
        case 9: return ThreeNumbers(q, TRU) && q.result() <= 100 && q.firstNum <= std::max(99, q.result());
        case 11: return Tables(q, 1, 2);
        case 12: return Tables(q, 2, 3);
        case 13: return Tables(q, 3, 4);
        case 14: return Tables(q, 4, 5);
        default: return false;
    }
}

// Over many fields of the level's own numbers (and some strays), every question has the
// level's form and its result is a number on the field.
TEST_F(CurriculumFixture, EveryLevelKeepsItsForm) {
    // Sizes and stray numbers come from a generator of their own, so building the field this way
    // takes no draws from the one under test except through GetHoldingNumber.
    engine::Random noise(23);
    for (int grade = PRESCHOOL; grade <= GRADE_2; ++grade) {
        for (int level = 1; level <= 15; ++level) {
            SCOPED_TRACE(::testing::Message() << grade << "/" << level);
            random.reseed(100 + level);
            int made = 0;
            for (int i = 0; i < 1500; ++i) {
                At(grade, level);
                const int size = noise.range(0, 6);
                for (int k = 0; k < size; ++k) {
                    // Three numbers in four are the level's own kind and the fourth is a stray
                    // from 0 to 1000. GetHoldingNumber sees the numbers already pushed, so it can
                    // redraw repeats as it does in play.
                    lq.resultListOnScreen.push_back(noise.range(0, 4) ? lq.GetHoldingNumber() : noise.range(0, 1001));
                }
                std::optional<Quest> q = lq.RandomNewQuest();
                // No question is a fair outcome for a field made up of strays, so it is passed
                // over and not counted.
                if (!q) continue;
                ++made;
                ASSERT_TRUE(FitsLevel(grade, level, *q)) << ::testing::PrintToString(*q);
                // On an empty field the question is free, so there is no number its result would
                // have to match.
                if (!lq.resultListOnScreen.empty()) {
                    ASSERT_TRUE(Contains(lq.resultListOnScreen, q->result())) << ::testing::PrintToString(*q);
                }
            }
            // At least 301 of the 1500 rounds must give a question, so a level that hardly ever
            // asks cannot pass just because nothing was checked.
            EXPECT_GT(made, 300);
        }
    }
}

// ---- Numbers for new boards ----

using HoldingNumberFixture = Field;

// The first draw comes from one range, redraws of a number already shown from another.
TEST_F(HoldingNumberFixture, FirstDrawAndRedrawRanges) {
    // levels lists the levels that share the two ranges, with 0 and 16 next to 15 where a grade
    // also serves levels outside its own. Upper ends are left out: {2, 5} draws 2, 3 or 4.
    struct Case {
        int grade;
        std::vector<int> levels;
        Calls first, redraw;
    };
    // A number from the tables takes two draws, which of the two tables and then the factor from 1
    // to 9, so a redraw repeats both.
    const Calls tables = {{0, 2}, {1, 10}};
    const std::vector<Case> cases = {
        {PRESCHOOL, {1}, {{2, 5}}, {{2, 5}}},
        {PRESCHOOL, {2}, {{1, 5}}, {{1, 5}}},
        {PRESCHOOL, {3, 15, 0, 16}, {{1, 6}}, {{1, 5}}},
        {KINDERGARTEN, {1}, {{2, 5}}, {{2, 5}}},
        {KINDERGARTEN, {2}, {{1, 5}}, {{1, 5}}},
        {KINDERGARTEN, {3}, {{1, 6}}, {{1, 5}}},
        {KINDERGARTEN, {4, 15, 0, 16}, {{1, 11}}, {{1, 10}}},
        {GRADE_1, {1}, {{1, 21}}, {{1, 21}}},
        {GRADE_1, {2}, {{0, 21}}, {{0, 21}}},
        {GRADE_1, {3}, {{3, 21}}, {{3, 21}}},
        {GRADE_1, {4}, {{3, 9}}, {{1, 9}}},
        {GRADE_1, {5}, {{0, 21}}, {{1, 21}}},
        {GRADE_1, {6, 7}, {{1, 10}}, {{1, 10}}},
        {GRADE_1, {8}, {{11, 99}}, {{11, 99}}},
        {GRADE_1, {9}, {{0, 99}}, {{0, 99}}},
        {GRADE_1, {10, 15, 0, 16}, {{1, 99}}, {{1, 99}}},
        {GRADE_2, {1}, {{10, 100}}, {{10, 100}}},
        {GRADE_2, {2}, {{0, 99}}, {{2, 99}}},
        {GRADE_2, {3, 4}, {{1, 10}}, {{1, 10}}},
        {GRADE_2, {5, 6, 7}, {{1, 999}}, {{0, 999}}},
        {GRADE_2, {8, 9, 10}, {{1, 100}}, {{0, 100}}},
        {GRADE_2, {11, 12, 13, 14}, tables, tables},
        {GRADE_2, {15}, {{1, 1000}}, {{0, 1000}}},
    };
    for (const Case& c : cases) {
        for (int level : c.levels) {
            SCOPED_TRACE(::testing::Message() << c.grade << "/" << level);
            At(c.grade, level);
            random.reseed(level + 40);
            random.recordCalls(true);
            // The number is kept to become the whole field of the second run. There the same seed
            // draws it again and has to reject it.
            const int32_t n = lq.GetHoldingNumber();
            EXPECT_EQ(random.recordedCalls(), c.first);

            // The same first draw again, now with that number shown: one redraw follows.
            At(c.grade, level, {n});
            random.reseed(level + 40);
            random.recordCalls(true);
            lq.GetHoldingNumber();
            Calls expected = c.first;
            expected.insert(expected.end(), c.redraw.begin(), c.redraw.end());
            const Calls& calls = random.recordedCalls();
            // The redraw may hit the same number once more and lead to further draws, so only the
            // start of the list is compared.
            ASSERT_GE(calls.size(), expected.size());
            EXPECT_EQ(Calls(calls.begin(), calls.begin() + expected.size()), expected);
        }
    }
}

// Shows how draws become numbers: 7 is scaled to 70 at the tens level and 4 to 400 at the hundreds
// level. For the tables, draw 0 takes the first table and 1 the second, so on level 12 the draws 1
// and 4 give 3 x 4 = 12, and 0 and 4 give 2 x 4 = 8.
TEST_F(HoldingNumberFixture, DrawnValues) {
    struct Case {
        int grade, level;
        std::vector<int> script;
        int32_t value;
    };
    const std::vector<Case> cases = {
        {GRADE_1, 1, {20}, 20},    {GRADE_1, 6, {7}, 70},    {GRADE_2, 3, {4}, 400},
        {GRADE_2, 12, {1, 4}, 12}, {GRADE_2, 12, {0, 4}, 8}, {GRADE_2, 14, {1, 9}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.grade << "/" << c.level);
        At(c.grade, c.level);
        random.script(c.script);
        EXPECT_EQ(lq.GetHoldingNumber(), c.value);
        EXPECT_EQ(random.scriptedLeft(), 0u);
    }
}

// Three values are tested against the field; the fourth is taken as it comes.
TEST_F(HoldingNumberFixture, ThirdRedrawIsNotTested) {
    // draws is the number of values taken in all. With field {3}, the draws 3, 3, 2 stop at the
    // third value because 2 is not shown, while 3, 3, 3, 3 end with a repeat of 3.
    struct Case {
        std::vector<int32_t> field;
        std::vector<int> script;
        int32_t value;
        size_t draws;
    };
    const std::vector<Case> cases = {
        {{2, 3, 4}, {2, 3, 4, 2}, 2, 4},
        {{3}, {3, 3, 3, 3}, 3, 4},
        {{3}, {3, 3, 2}, 2, 3},
        {{3}, {4}, 4, 1},
    };
    for (const Case& c : cases) {
        At(PRESCHOOL, 1, c.field);
        random.script(c.script);
        random.recordCalls(true);
        EXPECT_EQ(lq.GetHoldingNumber(), c.value);
        EXPECT_EQ(random.recordedCalls().size(), c.draws);
        Drain();
    }
    // With every candidate shown, a repeat is placed after the fourth value.
    At(PRESCHOOL, 1, {2, 3, 4});
    // The range for this level holds just 2, 3 and 4, all of them shown. The limit on redraws is
    // what lets these calls return at all.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(Contains({2, 3, 4}, lq.GetHoldingNumber()));
}

// The 5 on the field is there to show that it is not handed back. A result of 0 does not by itself
// mean that there are no numbers, since some levels can draw 0; here the empty list of draws tells
// the difference.
TEST_F(HoldingNumberFixture, NoNumbersGiveZeroWithoutDrawing) {
    const std::vector<std::pair<int, int>> cases = {{GRADE_3, 1}, {GRADE_3, 15}, {4, 3},
                                                    {-2, 3},      {GRADE_2, 0},  {GRADE_2, 16}};
    for (auto [grade, level] : cases) {
        At(grade, level, {5});
        random.recordCalls(true);
        EXPECT_EQ(lq.GetHoldingNumber(), 0);
        EXPECT_TRUE(random.recordedCalls().empty());
    }
}

// The answer is 6 + 7 = 13. A missing answer goes in whatever was drawn, so the 5 is lost. After
// that repeats are redrawn: 13 gives way to 7, and then 7 and 13 give way to 9.
TEST_F(HoldingNumberFixture, FillingPutsTheAnswerOnTheFieldOnce) {
    At(GRADE_1, 1);
    lq.lastQuest = Quest(6, 7, CONG);
    random.script({5});  // drawn, then replaced by the missing answer
    EXPECT_EQ(lq.FillNextNumber(), 13);
    random.script({13, 7});  // the answer is shown now: a drawn 13 is redrawn
    EXPECT_EQ(lq.FillNextNumber(), 7);
    random.script({7, 13, 9});
    EXPECT_EQ(lq.FillNextNumber(), 9);
    EXPECT_EQ(random.scriptedLeft(), 0u);
    EXPECT_EQ(lq.resultListOnScreen, (std::vector<int32_t>{13, 7, 9}));

    EXPECT_TRUE(lq.RemoveNumberOnScreen(13));
    // The only 13 is gone by now, so a second removal finds nothing and reports false.
    EXPECT_FALSE(lq.RemoveNumberOnScreen(13));
    // No script is set: whatever the generator draws, the missing answer takes its place again.
    EXPECT_EQ(lq.FillNextNumber(), 13);  // back after going missing
}

// Boards of a level carry its own kind of number, or the injected answer.
TEST_F(HoldingNumberFixture, FilledNumbersFitTheLevel) {
    // fits is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        int grade, level;
        bool (*fits)(int32_t);
    };
    const std::vector<Case> cases = {
        {GRADE_2, 3, [](int32_t n) { return n % 100 == 0 && n >= 100 && n <= 900; }},
        {GRADE_2, 12, [](int32_t n) { return (n % 2 == 0 && n >= 2 && n <= 18) || (n % 3 == 0 && n >= 3 && n <= 27); }},
        {GRADE_1, 6, [](int32_t n) { return n % 10 == 0 && n >= 10 && n <= 90; }},
        {GRADE_3, 4, [](int32_t n) { return n == 0; }},
    };
    engine::Random answers(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.grade << "/" << c.level);
        for (int round = 0; round < 300; ++round) {
            At(c.grade, c.level);
            // Sums run from 0 to 998 and so often do not fit the level, which shows the answer
            // being put on the field as a stranger.
            lq.lastQuest = Quest(answers.range(0, 500), answers.range(0, 500), CONG);
            const int32_t answer = lq.lastQuest.result();
            for (int k = 0; k < 5; ++k) {
                const int32_t n = lq.FillNextNumber();
                // Only the first number of an emptied field may break the level's form. From then
                // on the answer is shown, so the later numbers must be the level's own.
                ASSERT_TRUE(c.fits(n) || (n == answer && k == 0)) << n;
            }
            ASSERT_TRUE(Contains(lq.resultListOnScreen, answer));
        }
    }
}

// ---- Next question ----

using GenNewQuesFixture = Field;

TEST_F(GenNewQuesFixture, GivesUpAfter100Comparisons) {
    At(PRESCHOOL, 1, {2});  // 1 + 1 is all this field allows
    lq.lastQuest = Quest(1, 1, CONG);
    random.recordCalls(true);
    // The current question is passed as lastQuest itself, so the check at the end also shows that
    // giving up leaves it unchanged.
    EXPECT_EQ(lq.GenNewQues(lq.lastQuest), std::nullopt);
    // Each question: two picks of 2 and the split of 2.
    EXPECT_EQ(random.recordedCalls().size(), 101u * 3);
    // The split is drawn from {1, 2} once for each question, so this counts questions: the first
    // one and 100 more.
    EXPECT_EQ(std::count(random.recordedCalls().begin(), random.recordedCalls().end(), std::make_pair(1, 2)), 101);
    EXPECT_EQ(lq.lastQuest, Quest(1, 1, CONG));
}

TEST_F(GenNewQuesFixture, RedrawsWhatEqualsTheCurrentQuestion) {
    struct Case {
        std::string name;
        int grade, level;
        std::vector<int32_t> field;
        Quest current;
        std::vector<int> script;
        std::optional<Quest> expected;
    };
    // In the second case the draws 0, 2, 3 give 2 + 3 + 5 while the current question is 2 + 3 + 4.
    // That counts as the same question, since the third number is not compared, and 4 + 1 + 5 is
    // drawn instead. In the first case 0 + 0 equals an empty Quest and is drawn again.
    const std::vector<Case> cases = {
        {"first question against 0 + 0", GRADE_1, 1, {}, Quest(), {0, 0, 5, 2}, Quest(2, 3, CONG)},
        {"only the third number differs",
         GRADE_1,
         3,
         {10},
         Quest(2, 3, CONG, Quest(3, 4)),
         {0, 2, 3, 0, 4, 1},
         Quest(4, 1, CONG, Quest(1, 5))},
        {"curriculum gives none", GRADE_1, 3, {25}, Quest(), {0, 0}, std::nullopt},
        {"different at once", GRADE_1, 1, {}, Quest(1, 1, CONG), {9, 4}, Quest(4, 5, CONG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.grade, c.level, c.field);
        random.script(c.script);
        random.recordCalls(true);
        EXPECT_EQ(lq.GenNewQues(c.current), c.expected);
        EXPECT_EQ(random.scriptedLeft(), 0u);
        // Matching the script's length shows that no extra question was drawn. When the curriculum
        // gives none, the two picks are all: it is not asked again.
        EXPECT_EQ(random.recordedCalls().size(), c.script.size());
        Drain();
    }
}

// Play in miniature at every grade and level: five boards filled by the filling rule,
// right answers taking their board away and asking the next question, attacks taking
// another board away. A new question always differs from the last one and can be
// answered from the field; the answer is always on the field once it is topped up.
TEST_F(GenNewQuesFixture, FieldAlwaysHoldsTheAnswer) {
    engine::Random play(31);
    for (int grade = -1; grade <= 4; ++grade) {
        for (int level = 0; level <= 16; ++level) {
            SCOPED_TRACE(::testing::Message() << grade << "/" << level);
            // A new object for each grade and level, so neither the field nor the last question
            // carries over.
            LevelQuestions field;
            field.SetQuestionRandom(&random);
            field.questionGrade = grade;
            field.questionLevel = level;
            auto nextQuestion = [&] {
                std::optional<Quest> q = field.GenNewQues(field.lastQuest);
                // Without a new question the last one stays, and the next filling must bring its
                // answer back. This is how grades with no questions pass as well.
                if (!q) return;
                ASSERT_FALSE(q->CompareWith(field.lastQuest));
                if (!field.resultListOnScreen.empty()) {
                    ASSERT_TRUE(Contains(field.resultListOnScreen, q->result())) << ::testing::PrintToString(*q);
                }
                field.lastQuest = *q;
            };
            nextQuestion();  // on the empty field of a new stage
            for (int step = 0; step < 150; ++step) {
                while (field.resultListOnScreen.size() < 5) field.FillNextNumber();
                ASSERT_TRUE(Contains(field.resultListOnScreen, field.lastQuest.result()));
                // Two steps in three are a right answer and the rest an attack. The choice comes
                // from its own generator, apart from the one that draws questions.
                if (play.range(0, 3) != 0) {
                    field.RemoveNumberOnScreen(field.lastQuest.result());
                    nextQuestion();
                } else {
                    std::vector<int32_t> others;
                    for (int32_t n : field.resultListOnScreen) {
                        if (n != field.lastQuest.result()) others.push_back(n);
                    }
                    // There may be no other board: where each number is 0 and the answer is 0 too,
                    // all five boards hold the answer.
                    if (!others.empty()) field.RemoveNumberOnScreen(others[play.range(0, int(others.size()))]);
                }
                // A failed ASSERT inside the lambda only leaves the lambda, so the test itself has
                // to be stopped here.
                if (HasFatalFailure()) return;
            }
        }
    }
}

// Every grade and level (and the indexes past them) over fields drawn by a fixed generator,
// folded into one number: any change to a question, a board's number or the draws made shows
// here. When the curriculum is meant to change, the new value goes in with the change.
TEST(CurriculumDigest, EveryGradeAndLevelAsksAsItDid) {
    // The second generator decides sizes and strays. A change in how many draws a question takes
    // therefore leaves these as they were.
    engine::Random game(41), noise(42);
    LevelQuestions lq;
    lq.SetQuestionRandom(&game);
    uint64_t digest = 14695981039346656037ull;  // FNV-1a over the values, one byte at a time
    // Feeds all eight bytes, the lowest first, so a negative value such as -1 goes in as eight
    // bytes of 0xFF and the order of the calls matters.
    const auto fold = [&](int64_t value) {
        for (int i = 0; i < 8; ++i)
            digest = (digest ^ ((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF)) * 1099511628211ull;
    };
    for (int grade = -2; grade <= 4; ++grade) {
        for (int level = -1; level <= 16; ++level) {
            lq.questionGrade = grade;
            lq.questionLevel = level;
            for (int round = 0; round < 60; ++round) {
                lq.resultListOnScreen.clear();
                const int size = noise.range(0, 6);
                for (int k = 0; k < size; ++k) {
                    lq.resultListOnScreen.push_back(noise.range(0, 4) ? lq.FillNextNumber() : noise.range(0, 1001));
                }
                const std::optional<Quest> q = lq.GenNewQues(lq.lastQuest);
                // The flag goes in first, so a round with no question differs from one with a
                // question even before its numbers are folded.
                fold(q ? 1 : 0);
                if (q) {
                    fold(q->firstNum);
                    fold(q->secondNum);
                    fold(static_cast<int>(q->type));
                    // -1 stands for a missing third number, so a plain question does not fold like
                    // one that has an added Quest of zeros.
                    fold(q->additionQuest ? q->additionQuest->firstNum : -1);
                    fold(q->additionQuest ? q->additionQuest->secondNum : -1);
                    // The last question is carried through all rounds, levels and grades, so one
                    // changed question can alter what is drawn from there on.
                    lq.lastQuest = *q;
                }
                fold(lq.GetHoldingNumber());
                fold(game.range(0, 1 << 30));  // where the question generator stands: how many draws were made
            }
        }
    }
    // The value depends on the seeds, the loop limits and the order of the folds as well as on the
    // curriculum, so changing any of them calls for a new value too.
    EXPECT_EQ(digest, 14989855502151793483u);
}

}  // namespace
