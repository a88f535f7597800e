// Question records and the operation generators that build questions backwards from
// the numbers on the field.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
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

// Pins down the arithmetic and comparison of question records, then drives the generators in two
// ways. Worked examples feed scripted draws to a fixture and compare the question, or its absence,
// together with the exact sequence of random ranges asked for. The statistical tests use a seeded
// generator over thousands of random fields and check operand shape and result range. In both, the
// numbers on the field go into resultListOnScreen before the call, since a generator works back
// from them to the operands.
TEST(QuestRecords, ResultByOperation) {
    struct Case {
        Quest quest;
        int32_t result;
    };
    // A second step contributes its second number: 3 + 4 followed by (4, 5) is 3 + 4 + 5 = 12, the
    // 4 being a repeat. Multiplication and division leave the step out, so 6 x 7 stays 42.
    // Division cuts towards zero (-7 / 2 is -3), a zero divisor gives 0, an unknown operation
    // gives -1, and INT32_MAX + 1 wraps round to INT32_MIN.
    const std::vector<Case> cases = {
        {Quest(3, 4, CONG), 7},
        {Quest(3, 4, CONG, Quest(4, 5)), 12},
        {Quest(9, 2, TRU), 7},
        {Quest(9, 2, TRU, Quest(2, 3)), 4},
        {Quest(6, 7, NHAN), 42},
        {Quest(6, 7, NHAN, Quest(7, 5)), 42},
        {Quest(7, 2, CHIA), 3},
        {Quest(-7, 2, CHIA), -3},
        {Quest(7, 2, CHIA, Quest(2, 5)), 3},
        {Quest(7, 0, CHIA), 0},
        {Quest(3, 4, static_cast<QuestType>(7)), -1},
        {Quest(), 0},
        {Quest(INT32_MAX, 1, CONG), INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.quest.result(), c.result) << ::testing::PrintToString(c.quest);
    }
}

TEST(QuestRecords, ThreeOperandResult) {
    struct Case {
        Quest3So quest;
        int32_t result;
    };
    // Division runs left to right: 100 / 5 is 20, and 20 / 3 is cut to 6. A zero in either divisor
    // place gives 0.
    const std::vector<Case> cases = {
        {Quest3So(1, 2, 3, CONG), 6},   {Quest3So(10, 2, 3, TRU), 5},
        {Quest3So(2, 3, 4, NHAN), 24},  {Quest3So(100, 5, 3, CHIA), 6},
        {Quest3So(-7, 2, 1, CHIA), -3}, {Quest3So(7, 0, 2, CHIA), 0},
        {Quest3So(7, 2, 0, CHIA), 0},   {Quest3So(1, 2, 3, static_cast<QuestType>(9)), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.quest.result(), c.result)
            << c.quest.firstNum << "," << c.quest.secondNum << "," << c.quest.thirdNum;
    }
}

TEST(QuestRecords, SameQuestionIgnoresTheSecondStep) {
    struct Case {
        Quest a, b;
        bool same;
    };
    // Operand order counts, so 3 + 4 and 4 + 3 differ though their results agree. A default
    // question equals 0 + 0.
    const std::vector<Case> cases = {
        {Quest(3, 4, CONG, Quest(4, 5)), Quest(3, 4, CONG), true},
        {Quest(3, 4, CONG, Quest(4, 5)), Quest(3, 4, CONG, Quest(4, 9)), true},
        {Quest(3, 4, CONG), Quest(3, 4, TRU), false},
        {Quest(3, 4, CONG), Quest(4, 3, CONG), false},
        {Quest(), Quest(0, 0, CONG), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.CompareWith(c.b), c.same)
            << ::testing::PrintToString(c.a) << " vs " << ::testing::PrintToString(c.b);
        EXPECT_EQ(c.b.CompareWith(c.a), c.same);
    }
    EXPECT_TRUE(Quest3So(1, 2, 3, CONG).CompareWith(Quest3So(1, 2, 3, CONG)));
    EXPECT_FALSE(Quest3So(1, 2, 3, CONG).CompareWith(Quest3So(1, 2, 4, CONG)));
    EXPECT_FALSE(Quest3So(1, 2, 3, CONG).CompareWith(Quest3So(1, 2, 3, TRU)));
}

// random is declared before lq, so it is destroyed after it and the address handed over in the
// constructor stays valid for the whole life of lq.
struct GeneratorFixture : ::testing::Test {
    RecordingRandom random{7};
    LevelQuestions lq;
    GeneratorFixture() { lq.SetQuestionRandom(&random); }
};

using Generate = std::function<std::optional<Quest>(LevelQuestions&)>;

// Spells out long runs of identical draws, such as the 102 index draws made before a generator
// gives up on a field with no fitting number.
Calls Repeat(const Calls& block, int times) {
    Calls out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), block.begin(), block.end());
    return out;
}
Calls Join(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Scripted draws reproduce each worked example; the recorded calls pin down the order
// of the draws as well as their ranges.
TEST_F(GeneratorFixture, WorkedExamples) {
    struct Case {
        std::string name;
        std::vector<int32_t> field;
        // Values handed out by the draws in order. A draw with equal ends, such as {6, 6}, has no
        // entry here but still shows up in calls.
        std::vector<int> script;
        Generate call;
        std::optional<Quest> expected;
        Calls calls;
    };
    // The inner lambda captures by value because these parameters are gone by the time the table
    // is walked.
    auto cong = [](int mx, int mn, int bound = -1, bool hundreds = false, bool tens = false) -> Generate {
        return [=](LevelQuestions& q) { return q.RandomPhepCong(mx, mn, bound, hundreds, tens); };
    };
    // In the bounded rows the last draw is a trial second number: 95 + 8 is 103, over 100, so the
    // question becomes 99 - 4; 7 + 2 is 9, below 10, so it becomes 16 - 9.
    auto tru = [](int mx, int mn, int bound = -1, bool hundreds = false, bool tens = false) -> Generate {
        return [=](LevelQuestions& q) { return q.RandomPhepTru(mx, mn, bound, hundreds, tens); };
    };
    // The first draw, {0, 2}, chooses between f1 and f2. With 2 chosen, 20 would need 2 x 10 and
    // the first table stops at 9, so no question comes out; with 3 chosen, 30 gives 3 x 10.
    auto nhan = [](int mx, int mn, int f1, int f2) -> Generate {
        return [=](LevelQuestions& q) { return q.RandomPhepNhan(mx, mn, f1, f2); };
    };
    // Upper ends of the ranges are excluded. In the plain sums, if index draws keep hitting unfit
    // numbers, the field is scanned in order after one draw more than its size: {9, 4, 5} with
    // index 0 four times gives 9 each time, then the scan takes 4, and a draw of 3 splits it into
    // 3 + 1. In the tens case, indexes 1, 1, 0 give 45, 45, 70, and 3 out of {1, 7} makes 30 + 40.
    const std::vector<Case> cases = {
        {"free result", {}, {13, 5}, cong(20, 0), Quest(5, 8, CONG), {{0, 20}, {1, 13}}},
        {"free result 0 is 0 + 0", {}, {0}, cong(20, 0), Quest(0, 0, CONG), {{0, 20}, {1, 0}}},
        {"0 on the field is 0 + 0", {0}, {0}, cong(999, 0), Quest(0, 0, CONG), {{0, 1}, {0, 1}, {1, 0}}},
        {"bounded second", {47}, {0, 5}, cong(100, 10, 9), Quest(42, 5, CONG), {{0, 1}, {1, 9}}},
        {"bounded first at least 10", {12}, {0, 5}, cong(100, 10, 9), Quest(10, 2, CONG), {{0, 1}, {1, 9}}},
        {"lower end kept after the scan", {2}, {0, 0, 1}, cong(6, 2), Quest(1, 1, CONG), {{0, 1}, {0, 1}, {1, 2}}},
        {"scan takes the first fitting entry",
         {9, 4, 5},
         {0, 0, 0, 0, 3},
         cong(6, 2),
         Quest(3, 1, CONG),
         {{0, 3}, {0, 3}, {0, 3}, {0, 3}, {1, 4}}},
        {"scan passes over the top", {9, 6}, {0, 0, 0}, cong(6, 2), std::nullopt, {{0, 2}, {0, 2}, {0, 2}}},
        {"tens",
         {70, 45},
         {1, 1, 0, 3},
         cong(10, 2, -1, false, true),
         Quest(30, 40, CONG),
         {{0, 2}, {0, 2}, {0, 2}, {1, 7}}},
        {"no whole ten", {45, 33}, {}, cong(10, 2, -1, false, true), std::nullopt, Repeat({{0, 2}}, 102)},
        {"0 is a whole hundred", {0, 300}, {0}, cong(10, 2, -1, true), std::nullopt, {{0, 2}}},
        {"difference below range", {0}, {0}, tru(5, 1), std::nullopt, {{0, 1}}},
        {"difference from the scan", {5}, {0, 0}, tru(5, 1), Quest(6, 1, TRU), {{0, 1}, {0, 1}, {6, 6}}},
        {"first above max", {95}, {0, 97, 8}, tru(100, 1, 9), Quest(99, 4, TRU), {{0, 1}, {96, 101}, {0, 9}}},
        {"first one above max", {93}, {0, 95, 8}, tru(100, 1, 9), Quest(99, 6, TRU), {{0, 1}, {94, 101}, {0, 9}}},
        {"first 9 is raised", {7}, {0, 50, 2}, tru(100, 1, 9), Quest(16, 9, TRU), {{0, 1}, {8, 101}, {0, 7}}},
        {"first at least 10", {3}, {0, 50, 2}, tru(100, 1, 9), Quest(12, 9, TRU), {{0, 1}, {4, 101}, {0, 3}}},
        {"hundreds at the top", {900}, {0}, tru(9, 2, -1, true), Quest(1000, 100, TRU), {{0, 1}, {10, 10}}},
        {"product too big for the first table",
         {20},
         {0, 5},
         nhan(30, 2, 2, 3),
         std::nullopt,
         Join({{0, 2}, {1, 10}}, Repeat({{0, 1}}, 102))},
        {"second table up to 10", {30}, {1, 5, 0}, nhan(30, 2, 2, 3), Quest(3, 10, NHAN), {{0, 2}, {1, 10}, {0, 1}}},
        {"free product", {}, {0, 7}, nhan(20, 1, 1, 2), Quest(1, 7, NHAN), {{0, 2}, {1, 10}}},
        {"zero table", {0, 4}, {0, 7}, nhan(20, 1, 0, 2), std::nullopt, {{0, 2}, {1, 10}}},
        {"zero bound", {}, {0, 7}, nhan(20, 0, 1, 2), std::nullopt, {{0, 2}, {1, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lq.resultListOnScreen = c.field;
        random.script(c.script);
        random.recordCalls(true);
        // Uses the deep equality from questions_testing.hpp, so a stray second step on the result
        // fails the case.
        EXPECT_EQ(c.call(lq), c.expected);
        EXPECT_EQ(random.recordedCalls(), c.calls);
        EXPECT_EQ(random.scriptedLeft(), 0u);
        // Recording stops first, so that the draws below that use up leftovers are not recorded.
        random.recordCalls(false);
        while (random.scriptedLeft() > 0) random.range(0, 1);  // a failed case leaves the next one clean
    }
}

TEST_F(GeneratorFixture, ThreeNumberSum) {
    struct Case {
        std::string name;
        std::vector<int32_t> field;
        std::vector<int> script;
        int maxNumber, minNumber;
        bool hundreds;
        Quest3So expected;
        Calls calls;
    };
    // The first two numbers are drawn and the third is what remains: from 6, a draw of 2 leaves 4,
    // and a 3 out of {0, 4} leaves 1. With hundreds, 500 is split as 5 into 2, 1 and 2. The scan
    // passes over 1, the lower bound, yet accepts 0, whose later ranges {0, 0} leave nothing to
    // choose.
    const std::vector<Case> cases = {
        {"free", {}, {6, 2, 3}, 10, 1, false, Quest3So(2, 3, 1, CONG), {{1, 10}, {0, 6}, {0, 4}}},
        {"hundreds sum to the number shown",
         {500},
         {0, 2, 1},
         10,
         1,
         true,
         Quest3So(200, 100, 200, CONG),
         {{0, 1}, {0, 5}, {0, 3}}},
        {"scan skips the lower bound",
         {1, 7},
         {0, 0, 0, 4, 1},
         10,
         1,
         false,
         Quest3So(4, 1, 2, CONG),
         {{0, 2}, {0, 2}, {0, 2}, {0, 7}, {0, 3}}},
        {"scan takes a smaller number",
         {1, 0},
         {0, 0, 0},
         10,
         1,
         false,
         Quest3So(0, 0, 0, CONG),
         {{0, 2}, {0, 2}, {0, 2}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lq.resultListOnScreen = c.field;
        random.script(c.script);
        random.recordCalls(true);
        Quest3So q = lq.RandomPhepCong3So(c.maxNumber, c.minNumber, -1, c.hundreds);
        EXPECT_TRUE(q.CompareWith(c.expected)) << q.firstNum << "," << q.secondNum << "," << q.thirdNum;
        EXPECT_EQ(random.recordedCalls(), c.calls);
        EXPECT_EQ(random.scriptedLeft(), 0u);
    }
}

TEST(GeneratorDivisor, GreatestCommonDivisor) {
    EXPECT_EQ(LevelQuestions::USCLN(12, 18), 6);
    EXPECT_EQ(LevelQuestions::USCLN(18, 12), 6);
    EXPECT_EQ(LevelQuestions::USCLN(7, 0), 7);
    EXPECT_EQ(LevelQuestions::USCLN(0, 7), 7);
    EXPECT_EQ(LevelQuestions::USCLN(17, 5), 1);
}

// A field like play makes: a handful of numbers, small ones, whole tens and hundreds,
// products, the top of the widest range and anything up to 1000.
std::vector<int32_t> RandomField(engine::Random& r) {
    // Zero to five numbers, the upper end being excluded. The empty field matters: it is the case
    // where a generator picks the result itself.
    std::vector<int32_t> field(r.range(0, 6));
    for (int32_t& v : field) {
        switch (r.range(0, 6)) {
            case 0: v = r.range(0, 26); break;
            case 1: v = r.range(0, 11) * 10; break;
            case 2: v = r.range(0, 11) * 100; break;
            case 3: v = r.range(0, 61); break;
            // 990 to 1000, so that results at the very top, such as 999, turn up often enough to
            // be seen.
            case 4: v = r.range(990, 1001); break;
            default: v = r.range(0, 1001); break;
        }
    }
    return field;
}

// Over many fields every question has the promised result range and operand shape,
// takes its result from the field when there is one, and the whole range is reached.
TEST(GeneratorStatistics, ResultsAndOperands) {
    struct Row {
        std::string name;
        Generate call;
        QuestType type;
        int lo, hi;     // results
        int unit;       // both operands are multiples of it
        int secondMax;  // -1: no bound on the second operand
    };
    auto cong = [](int mx, int mn, int bound = -1, bool hundreds = false, bool tens = false) -> Generate {
        return [=](LevelQuestions& q) { return q.RandomPhepCong(mx, mn, bound, hundreds, tens); };
    };
    auto tru = [](int mx, int mn, int bound = -1, bool hundreds = false, bool tens = false) -> Generate {
        return [=](LevelQuestions& q) { return q.RandomPhepTru(mx, mn, bound, hundreds, tens); };
    };
    // Bounds given in tens or hundreds are multiplied out in lo and hi: 2 to 10 tens is 20 to 100.
    // The two bounded rows differ in secondMax because a sum draws its second number from {1, 9},
    // at most 8, while a difference whose first number falls below 10 gets 9 as its second.
    const std::vector<Row> rows = {
        {"Cong(6,2)", cong(6, 2), CONG, 2, 6, 1, -1},
        {"Tru(5,1)", tru(5, 1), TRU, 1, 5, 1, -1},
        {"Cong(11,2)", cong(11, 2), CONG, 2, 11, 1, -1},
        {"Tru(10,1)", tru(10, 1), TRU, 1, 10, 1, -1},
        {"Cong(20,0)", cong(20, 0), CONG, 0, 20, 1, -1},
        {"Tru(20,1)", tru(20, 1), TRU, 1, 20, 1, -1},
        {"tens Cong(10,2)", cong(10, 2, -1, false, true), CONG, 20, 100, 10, -1},
        {"tens Tru(10,2)", tru(10, 2, -1, false, true), TRU, 20, 100, 10, -1},
        {"hundreds Cong(10,2)", cong(10, 2, -1, true), CONG, 200, 1000, 100, -1},
        {"hundreds Tru(9,2)", tru(9, 2, -1, true), TRU, 200, 900, 100, -1},
        {"Cong(100,10,9)", cong(100, 10, 9), CONG, 10, 100, 1, 8},
        {"Tru(100,1,9)", tru(100, 1, 9), TRU, 1, 100, 1, 9},
        {"Cong(999,0)", cong(999, 0), CONG, 0, 999, 1, -1},
        {"Tru(999,1)", tru(999, 1), TRU, 1, 999, 1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh generator with a fixed seed makes each row repeatable, whichever rows run before
        // it.
        engine::Random random(11);
        LevelQuestions lq;
        lq.SetQuestionRandom(&random);
        int lowest = INT_MAX, highest = INT_MIN, made = 0;
        for (int i = 0; i < 6000; ++i) {
            lq.resultListOnScreen = RandomField(random);
            std::optional<Quest> q = row.call(lq);
            if (!q) continue;
            ++made;
            const int32_t r = q->result();
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
            ASSERT_EQ(q->type, row.type);
            ASSERT_FALSE(q->additionQuest);
            ASSERT_TRUE(r >= row.lo && r <= row.hi) << ::testing::PrintToString(*q);
            ASSERT_EQ(q->firstNum % row.unit, 0) << ::testing::PrintToString(*q);
            ASSERT_EQ(q->secondNum % row.unit, 0) << ::testing::PrintToString(*q);
            if (!lq.resultListOnScreen.empty()) {
                ASSERT_TRUE(Contains(lq.resultListOnScreen, r));
            }
            if (row.secondMax >= 0) {
                ASSERT_LE(q->secondNum, row.secondMax) << ::testing::PrintToString(*q);
                if (row.type == CONG) {
                    ASSERT_GE(q->firstNum, 10) << ::testing::PrintToString(*q);
                }
            } else {
                ASSERT_GE(q->firstNum, 0) << ::testing::PrintToString(*q);
                // Subtracting 0 is ruled out in the unbounded rows, while adding 0 is allowed.
                ASSERT_GE(q->secondNum, row.type == TRU ? 1 : 0) << ::testing::PrintToString(*q);
            }
        }
        // Without this floor, a generator that nearly always gave up would pass the checks inside
        // the loop.
        EXPECT_GT(made, 500);
        EXPECT_EQ(lowest, row.lo);
        EXPECT_EQ(highest, row.hi);
    }
}

TEST(GeneratorStatistics, TimesTables) {
    struct Row {
        int maxNumber, minNumber, small, large;
    };
    // The limits follow from the tables: the lowest product is small x 1 and the highest large x
    // 10, so tables 4 and 5 run from 4 to 50.
    const std::vector<Row> rows = {{20, 1, 1, 2}, {30, 2, 2, 3}, {40, 3, 3, 4}, {50, 4, 4, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.large);
        engine::Random random(5);
        LevelQuestions lq;
        lq.SetQuestionRandom(&random);
        bool smallSeen = false, largeSeen = false, tenSeen = false;
        for (int i = 0; i < 6000; ++i) {
            lq.resultListOnScreen = RandomField(random);
            std::optional<Quest> q = lq.RandomPhepNhan(row.maxNumber, row.minNumber, row.small, row.large);
            if (!q) continue;
            ASSERT_EQ(q->type, NHAN);
            ASSERT_TRUE(q->firstNum == row.small || q->firstNum == row.large) << ::testing::PrintToString(*q);
            ASSERT_GE(q->secondNum, 1);
            ASSERT_LE(q->secondNum, q->firstNum == row.large ? 10 : 9) << ::testing::PrintToString(*q);
            if (!lq.resultListOnScreen.empty()) {
                ASSERT_TRUE(Contains(lq.resultListOnScreen, q->result()));
            }
            smallSeen |= q->firstNum == row.small;
            largeSeen |= q->firstNum == row.large;
            tenSeen |= q->secondNum == 10;
        }
        // A free draw of the factor comes from {1, 10} and ends at 9, so a 10 shows that a product
        // from the field was taken apart, as 20 into 2 x 10.
        EXPECT_TRUE(smallSeen && largeSeen && tenSeen);
    }
}

}  // namespace
