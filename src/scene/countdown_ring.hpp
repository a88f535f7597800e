#pragma once
// The time left before a saucer attacks on its own, as a small ring on the in-game board
// that empties as the countdown runs: calm until the last seconds, then orange and
// pulsing. It only shows the countdown; nothing here changes when it restarts or ends.
#include "engine/draw_list.hpp"

namespace corvane::Sumvale::Scene {

class CountdownRing : public engine::Visual {
public:
    static constexpr float kWarningSeconds = 3;
    // The room it takes in the question row, in world units.
    static constexpr float kRowWidth = 1.15f;
    // Whether the row keeps that room: not in practice, which never counts down.
    static bool HasRoom();

    void draw(engine::DrawList& list) const override;

    // The share of the countdown still left, 0..1; negative when no countdown runs.
    static float Left();
    // Seconds left, or a negative number when no countdown runs.
    static float SecondsLeft();
};

}  // namespace corvane::Sumvale::Scene
