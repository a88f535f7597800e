#pragma once
// The question records. A question is built once by the curriculum and never changed,
// so the level controller and the in-game board share it freely; copies share the
// second step of a three-number question.
#include <cstdint>
#include <memory>
#include <string>

#include "core/enums.hpp"

class Quest {
public:
    int32_t firstNum = 0;
    int32_t secondNum = 0;
    QuestType type = QuestType::CONG;
    // Second step of a three-number question a op b op c: {b, c}; only its secondNum
    // counts in the result. Absent for an ordinary question.
    std::shared_ptr<const Quest> additionQuest;
    // A missing factor, "a x ? = b": firstNum a and the product b, with type NHAN; the
    // answer is b / a.
    bool missingFactor = false;

    Quest() = default;
    Quest(int32_t first, int32_t second, QuestType questType = QuestType::CONG)
        : firstNum(first), secondNum(second), type(questType) {}
    Quest(int32_t first, int32_t second, QuestType questType, const Quest& addition)
        : firstNum(first), secondNum(second), type(questType), additionQuest(std::make_shared<const Quest>(addition)) {}

    // Wraps on 32-bit overflow; a zero divisor gives 0; an unknown type gives -1.
    int32_t result() const;
    // Same first and second number, type and form; the second step is not compared.
    bool CompareWith(const Quest& other) const;
};

// The sign a question of the type is written with: "+", "-", "x" or "/".
std::string QuestSign(QuestType type);

// Three operands of one operation, applied left to right.
class Quest3So {
public:
    int32_t firstNum = 0;
    int32_t secondNum = 0;
    int32_t thirdNum = 0;
    QuestType type = QuestType::CONG;

    Quest3So() = default;
    Quest3So(int32_t first, int32_t second, int32_t third, QuestType questType = QuestType::CONG)
        : firstNum(first), secondNum(second), thirdNum(third), type(questType) {}

    int32_t result() const;
    bool CompareWith(const Quest3So& other) const;
};

// Kept for the data layout of the game; nothing creates or reads one.
class Quest3Num {
public:
    int32_t firstNum = 0;
    int32_t secondNum = 0;
    QuestType type = QuestType::CONG;
    std::shared_ptr<const Quest> quest;
};

// An editor data asset with no content.
class QuestConfig {};
