/*
 * Fits the largest area of a fixed shape into the window and centres it, with every side at least
 * 1 so that no division is by zero.
 */
#include "frontends/common/screen_fit.hpp"

#include <algorithm>

namespace corvane::Sumvale::Frontend {

ScreenFit::ScreenFit(int aspectWidth, int aspectHeight)
    : aspectWidth_(std::max(aspectWidth, 1)), aspectHeight_(std::max(aspectHeight, 1)) {}

void ScreenFit::setWindowSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    windowWidth_ = width;
    windowHeight_ = height;
    // Integer arithmetic, so a window of exactly the screen's shape is filled to the last pixel.
    if (static_cast<long long>(width) * aspectHeight_ > static_cast<long long>(height) * aspectWidth_) {
        // Window wider than the shape: at 9:16, 1000x1600 gives a 900x1600 area with x at 50.
        height_ = height;
        width_ = std::max(1, static_cast<int>(static_cast<long long>(height) * aspectWidth_ / aspectHeight_));
    } else {
        width_ = width;
        height_ = std::max(1, static_cast<int>(static_cast<long long>(width) * aspectHeight_ / aspectWidth_));
    }
    // An odd spare pixel falls to the right or bottom.
    x_ = (width - width_) / 2;
    y_ = (height - height_) / 2;
}

}  // namespace corvane::Sumvale::Frontend
