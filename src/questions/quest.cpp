/*
 * Works out the answers of two- and three-number questions and compares questions with each other.
 * Sums, differences and products are formed in 64 bits and then brought back to 32 by Wrap, and
 * divisions go through Divide, so extreme numbers give a defined result.
 */
#include "questions/quest.hpp"

namespace {
// 32-bit arithmetic that wraps instead of overflowing (the int64 result is converted
// back modulo 2^32).
int32_t Wrap(int64_t v) { return static_cast<int32_t>(v); }

// Widening first matters for INT32_MIN / -1, whose quotient 2147483648 does not fit 32 bits; it
// wraps to INT32_MIN. Other quotients drop the fraction: 7 / 2 gives 3.
int32_t Divide(int32_t a, int32_t b) { return b == 0 ? 0 : Wrap(static_cast<int64_t>(a) / b); }
}  // namespace

int32_t Quest::result() const {
    switch (type) {
        case QuestType::CONG:
            return Wrap(static_cast<int64_t>(firstNum) + secondNum + (additionQuest ? additionQuest->secondNum : 0));
        case QuestType::TRU:
            return Wrap(static_cast<int64_t>(firstNum) - secondNum - (additionQuest ? additionQuest->secondNum : 0));
        case QuestType::NHAN:
            // For a missing factor the second number is the product, so 7 and 42 give 42 / 7 = 6.
            return missingFactor ? Divide(secondNum, firstNum) : Wrap(static_cast<int64_t>(firstNum) * secondNum);
        case QuestType::CHIA: return Divide(firstNum, secondNum);
    }
    return -1;
}

std::string QuestSign(QuestType type) {
    switch (type) {
        case QuestType::CONG: return "+";
        case QuestType::TRU: return "-";
        case QuestType::NHAN: return "x";
        case QuestType::CHIA: return "/";
    }
    return "";
}

// As the second step is left out, 3 + 4 + 5 and 3 + 4 + 6 count as the same question here.
bool Quest::CompareWith(const Quest& other) const {
    return firstNum == other.firstNum && secondNum == other.secondNum && type == other.type &&
           missingFactor == other.missingFactor;
}

int32_t Quest3So::result() const {
    switch (type) {
        case QuestType::CONG: return Wrap(static_cast<int64_t>(firstNum) + secondNum + thirdNum);
        case QuestType::TRU: return Wrap(static_cast<int64_t>(firstNum) - secondNum - thirdNum);
        case QuestType::NHAN:
            // The first product is wrapped before the second multiplication, since three full
            // 32-bit factors could overflow even 64 bits. The low 32 bits come out the same either
            // way.
            return Wrap(static_cast<int64_t>(Wrap(static_cast<int64_t>(firstNum) * secondNum)) * thirdNum);
        // Left to right: 40 / 4 / 2 gives 10, then 5. A zero in either divisor gives 0.
        case QuestType::CHIA: return Divide(Divide(firstNum, secondNum), thirdNum);
    }
    return -1;
}

bool Quest3So::CompareWith(const Quest3So& other) const {
    return firstNum == other.firstNum && secondNum == other.secondNum && thirdNum == other.thirdNum &&
           type == other.type;
}
