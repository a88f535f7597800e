#pragma once
// Turns a press on the screen into a shot at the saucer or answer board under it, and
// restarts the auto-attack countdown on every press during play.
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "services/answer_records.hpp"

namespace engine {
class World;
}

namespace corvane::Sumvale::GamePlay {

class CustomTouch : public engine::Component {
public:
    void onFrame(float deltaTime) override;
    // The shot a press on `target` (a saucer body or a boss board) fires, once the press has
    // passed the lock, the pause and the fade; false when that target takes no shot. The
    // answer is recorded here, as the child gave it (tapped, or typed).
    static bool ShootAt(engine::Node& target, Utils::AnswerKind kind = Utils::AnswerKind::TAP);
    // A press now may shoot: the level is live, the fade gone, the lock open, time running.
    static bool FieldTakesShots(engine::World& world);

private:
    // A shown overlay popup (pause, end screens, feedback) shields the field beneath it;
    // the in-game board does not, so its pause button over a saucer still fires.
    bool PressIsOnOverlay(engine::Vec2 worldPoint) const;
};

}  // namespace corvane::Sumvale::GamePlay
