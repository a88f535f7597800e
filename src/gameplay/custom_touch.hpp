#pragma once
// Turns a press on the screen into a shot at the saucer or answer board under it, and
// restarts the auto-attack countdown on every press during play.
#include "engine/math.hpp"
#include "engine/node.hpp"

namespace corvane::Sumvale::GamePlay {

class CustomTouch : public engine::Component {
public:
    void onFrame(float deltaTime) override;

private:
    // A shown overlay popup (pause, end screens, feedback) shields the field beneath it;
    // the in-game board does not, so its pause button over a saucer still fires.
    bool PressIsOnOverlay(engine::Vec2 worldPoint) const;
};

}  // namespace corvane::Sumvale::GamePlay
