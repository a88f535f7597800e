// The hint after a wrong practice answer: what each kind of fact is drawn as.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "questions/practice_facts.hpp"
#include "scene/practice_hint.hpp"

namespace {

using corvane::Sumvale::Core::Fact;
using corvane::Sumvale::Core::FactOp;
using corvane::Sumvale::Scene::HintPicture;
using Dot = HintPicture::Dot;

TEST(PracticeHint, EachFactIsDrawnInItsOwnWay) {
    struct Case {
        Fact fact;
        std::string line;
        size_t cells, first, second, taken, groups;
    };
    const std::vector<Case> cases = {
        // Ten-frames: one for a sum within ten, two past it; a difference crosses its second number out.
        {{FactOp::ADD, 3, 4}, "3 + 4 = 7", 10, 3, 4, 0, 0},
        {{FactOp::ADD, 7, 8}, "7 + 8 = 15", 20, 7, 8, 0, 0},
        {{FactOp::ADD, 0, 0}, "0 + 0 = 0", 10, 0, 0, 0, 0},
        {{FactOp::SUB, 13, 5}, "13 - 5 = 8", 20, 8, 0, 5, 0},
        {{FactOp::SUB, 20, 10}, "20 - 10 = 10", 20, 10, 0, 10, 0},
        // An array, a row for each of the first number.
        {{FactOp::MUL, 7, 6}, "7 x 6 = 42", 0, 42, 0, 0, 0},
        {{FactOp::MUL, 10, 10}, "10 x 10 = 100", 0, 100, 0, 0, 0},
        {{FactOp::MUL, 0, 5}, "0 x 5 = 0", 0, 0, 0, 0, 0},
        // The array in equal groups, taking turns in colour; empty groups still show.
        {{FactOp::DIV, 42, 6}, "42 / 6 = 7", 0, 21, 21, 0, 6},
        {{FactOp::DIV, 0, 3}, "0 / 3 = 0", 0, 0, 0, 0, 3},
        {{FactOp::MISSING, 7, 42}, "7 x 6 = 42", 0, 24, 18, 0, 7},
        {{FactOp::MISSING, 10, 100}, "10 x 10 = 100", 0, 50, 50, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fact.text());
        const HintPicture p = HintPicture::Of(c.fact.quest());
        EXPECT_EQ(p.line, c.line);
        EXPECT_EQ(p.frameCells.size(), c.cells);
        auto count = [&](Dot kind) {
            return static_cast<size_t>(
                std::count_if(p.dots.begin(), p.dots.end(), [&](auto& d) { return d.kind == kind; }));
        };
        EXPECT_EQ(count(Dot::FIRST), c.first);
        EXPECT_EQ(count(Dot::SECOND), c.second);
        EXPECT_EQ(count(Dot::TAKEN), c.taken);
        EXPECT_EQ(p.groups.size(), c.groups);
        // Every dot inside the picture's room, none touching another.
        for (size_t i = 0; i < p.dots.size(); ++i) {
            EXPECT_LE(std::abs(p.dots[i].at.x) + p.dotRadius, HintPicture::kSize.x / 2);
            EXPECT_LE(std::abs(p.dots[i].at.y - 0.2f) + p.dotRadius, HintPicture::kSize.y / 2);
            for (size_t j = i + 1; j < p.dots.size(); ++j)
                EXPECT_GT(std::hypot(p.dots[i].at.x - p.dots[j].at.x, p.dots[i].at.y - p.dots[j].at.y),
                          2 * p.dotRadius);
        }
    }
}

TEST(PracticeHint, AQuestionWithoutAPictureShowsItsLineAlone) {
    // A level's three-number sum and a sum past 20 have no ten-frame picture.
    EXPECT_TRUE(HintPicture::Of(Fact{FactOp::ADD, 3, 4, 5}.quest()).empty());
    EXPECT_EQ(HintPicture::Of(Fact{FactOp::ADD, 3, 4, 5}.quest()).line, "3 + 4 + 5 = 12");
    EXPECT_TRUE(HintPicture::Of(Fact{FactOp::ADD, 15, 9}.quest()).empty());
    EXPECT_EQ(HintPicture::Of(Fact{FactOp::ADD, 15, 9}.quest()).line, "15 + 9 = 24");
}

}  // namespace
