#pragma once
// The hint after a wrong practice answer, over the field for two seconds: the fact drawn in
// dots. A sum or a difference within 20 fills ten-frames (two rows of five), the first number
// in gold, the second in blue or, for a difference, crossed out; a product is an array of
// dots, a row for each of its first number; a division or a missing factor is the same array
// split into equal groups, one group for each part. The fact and its answer are written under
// the picture.
#include <string>
#include <utility>
#include <vector>

#include "engine/draw_list.hpp"
#include "questions/quest.hpp"

namespace corvane::Sumvale::Scene {

struct HintPicture {
    enum class Dot { FIRST, SECOND, TAKEN };
    struct Mark {
        engine::Vec2 at;
        Dot kind;
    };
    std::vector<engine::Vec2> frameCells;  // the ten-frames' empty cells, centres
    std::vector<Mark> dots;
    // The equal groups of a division or a missing factor, as boxes (centre and size), shown
    // even when they hold no dot.
    std::vector<std::pair<engine::Vec2, engine::Vec2>> groups;
    float dotRadius = 0;
    float cellSize = 0;
    std::string line;  // "7 + 8 = 15"

    // The picture of `quest`, in the hint's own space (its centre at the origin, the picture
    // inside kSize); nothing but the line for a question it has no picture for.
    bool empty() const { return frameCells.empty() && dots.empty() && groups.empty(); }
    static HintPicture Of(const Quest& quest);
    static constexpr engine::Vec2 kSize{5.4f, 2.3f};
};

class PracticeHint : public engine::Visual {
public:
    void draw(engine::DrawList& list) const override;
};

}  // namespace corvane::Sumvale::Scene
