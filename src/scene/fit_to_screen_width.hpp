#pragma once
// Shrinks its node on a screen too narrow for a row `width` world units wide, and leaves it
// at its own size on any wider one: the in-game board's question row, so that the longest
// questions show whole on the tallest phones.
#include <algorithm>

#include "engine/node.hpp"
#include "engine/world.hpp"

namespace corvane::Sumvale::Scene {

class FitToScreenWidth : public engine::Component {
public:
    explicit FitToScreenWidth(float width) : width_(width) {}
    void onSetUp() override { fit(); }
    void onFrame(float /*deltaTime*/) override { fit(); }

private:
    void fit() {
        const float scale = std::min(1.0f, 2 * world().camera().halfWidth() / width_);
        node().setLocalScale({scale, scale, scale});
    }
    float width_;
};

}  // namespace corvane::Sumvale::Scene
