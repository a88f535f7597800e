#pragma once
// The main orthographic camera: orthographic size is half the visible height in world
// units. Screen coordinates are pixels with the origin at the top-left corner.
#include "engine/math.hpp"

namespace engine {

class Camera {
public:
    float orthographicSize() const { return size_; }
    void setOrthographicSize(float size) { size_ = size; }
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setScreenSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    // A window of another shape than the screen shows more than the screen around it: this
    // many pixels past its left, top, right and bottom edges. Only pictures that fill the
    // view (a sky, a dimming veil) reach there; screen coordinates stay the screen's.
    void setBeyond(int left, int top, int right, int bottom) {
        beyond_[0] = left > 0 ? left : 0;
        beyond_[1] = top > 0 ? top : 0;
        beyond_[2] = right > 0 ? right : 0;
        beyond_[3] = bottom > 0 ? bottom : 0;
    }
    // The world's corners of all the window shows, the screen and beyond it: bottom left and
    // top right.
    Vec2 viewMin() const {
        float ppu = pixelsPerUnit();
        return {position_.x - halfWidth() - static_cast<float>(beyond_[0]) / ppu,
                position_.y - halfHeight() - static_cast<float>(beyond_[3]) / ppu};
    }
    Vec2 viewMax() const {
        float ppu = pixelsPerUnit();
        return {position_.x + halfWidth() + static_cast<float>(beyond_[2]) / ppu,
                position_.y + halfHeight() + static_cast<float>(beyond_[1]) / ppu};
    }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    float halfHeight() const { return size_; }
    float halfWidth() const { return size_ * aspect(); }
    // Pixels per world unit.
    float pixelsPerUnit() const { return static_cast<float>(height_) / (2 * size_); }

    Vec3 screenToWorld(Vec3 screen) const {
        float wx = position_.x + (screen.x / static_cast<float>(width_) - 0.5f) * 2 * halfWidth();
        float wy = position_.y + (0.5f - screen.y / static_cast<float>(height_)) * 2 * halfHeight();
        return {wx, wy, 0};
    }
    Vec2 worldToScreen(Vec2 world) const {
        float sx = ((world.x - position_.x) / (2 * halfWidth()) + 0.5f) * static_cast<float>(width_);
        float sy = (0.5f - (world.y - position_.y) / (2 * halfHeight())) * static_cast<float>(height_);
        return {sx, sy};
    }
    // World to screen as an affine map, for draw backends.
    Affine2 worldToScreenMatrix() const {
        float ppu = pixelsPerUnit();
        return {ppu,
                0,
                0,
                -ppu,
                static_cast<float>(width_) * 0.5f - position_.x * ppu,
                static_cast<float>(height_) * 0.5f + position_.y * ppu};
    }

private:
    float size_ = 5;
    Vec2 position_{};
    int width_ = 1080, height_ = 1920;
    int beyond_[4] = {0, 0, 0, 0};
};

}  // namespace engine
