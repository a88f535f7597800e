#pragma once
// Where the game's picture sits in the window: the largest area of the screen's shape
// (9:16 portrait unless the game is told of another screen), centred; the game's sky and
// ground fill the window around it. Pointer positions are mapped into that area, and
// presses outside it are not the game's.
#include "engine/math.hpp"

namespace corvane::Sumvale::Frontend {

class ScreenFit {
public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    // An area shaped like a screen of aspectWidth x aspectHeight pixels.
    explicit ScreenFit(int aspectWidth = kAspectWidth, int aspectHeight = kAspectHeight);

    // Fits the game area into a window of this many pixels.
    void setWindowSize(int width, int height);
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // The window past the game area's right and bottom edges (its left and top are x and y).
    int beyondRight() const { return windowWidth_ - x_ - width_; }
    int beyondBottom() const { return windowHeight_ - y_ - height_; }

    // Window pixels to game-area pixels.
    engine::Vec2 toGame(engine::Vec2 window) const {
        return {window.x - static_cast<float>(x_), window.y - static_cast<float>(y_)};
    }
    bool inside(engine::Vec2 window) const {
        const auto x = static_cast<float>(x_), y = static_cast<float>(y_);
        return window.x >= x && window.y >= y && window.x < x + static_cast<float>(width_) &&
               window.y < y + static_cast<float>(height_);
    }

private:
    int aspectWidth_, aspectHeight_;
    int x_ = 0, y_ = 0, width_ = 1, height_ = 1;
    int windowWidth_ = 1, windowHeight_ = 1;
};

}  // namespace corvane::Sumvale::Frontend
