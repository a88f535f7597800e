#pragma once
// The one pointer the game knows: the left mouse button or the first finger down, never
// both at once, handed to engine::Input as a finger would be. Positions are window pixels;
// a press on the backdrop around the game area is dropped.
#include <cstdint>

#include "engine/input.hpp"
#include "engine/math.hpp"
#include "frontends/common/screen_fit.hpp"

namespace corvane::Sumvale::Frontend {

class PrimaryPointer {
public:
    // Both are kept by reference: the fit changes with the window.
    PrimaryPointer(engine::Input& input, const ScreenFit& fit) : input_(input), fit_(fit) {}

    void mouseDown(engine::Vec2 window);
    // Hovering counts too, except while a finger holds the pointer.
    void mouseMove(engine::Vec2 window);
    void mouseUp(engine::Vec2 window);
    void fingerDown(int64_t finger, engine::Vec2 window);
    void fingerMove(int64_t finger, engine::Vec2 window);
    void fingerUp(int64_t finger, engine::Vec2 window);

    // A button or a finger is down on the game.
    bool held() const { return holder_ != Holder::None; }

private:
    enum class Holder { None, Mouse, Finger };
    // False when the press lands outside the game area.
    bool press(engine::Vec2 window);

    engine::Input& input_;
    const ScreenFit& fit_;
    Holder holder_ = Holder::None;
    int64_t finger_ = 0;
};

}  // namespace corvane::Sumvale::Frontend
