#include "frontends/common/screen_fit.hpp"

#include <algorithm>

namespace corvane::Sumvale::Frontend {

void ScreenFit::setWindowSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Integer arithmetic, so an exact 9:16 window is filled to the last pixel.
    if (static_cast<long long>(width) * kAspectHeight > static_cast<long long>(height) * kAspectWidth) {
        height_ = height;
        width_ = std::max(1, static_cast<int>(static_cast<long long>(height) * kAspectWidth / kAspectHeight));
    } else {
        width_ = width;
        height_ = std::max(1, static_cast<int>(static_cast<long long>(width) * kAspectHeight / kAspectWidth));
    }
    x_ = (width - width_) / 2;
    y_ = (height - height_) / 2;
}

}  // namespace corvane::Sumvale::Frontend
