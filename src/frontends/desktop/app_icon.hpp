#pragma once
// The game's icon (scene/art_icon.hpp) rasterized with SDL's software renderer: for the
// window and, through sumvale-icon, for the installed PNG.
#include <cstdint>
#include <vector>

namespace corvane::Sumvale::Desktop {

class AppIcon {
public:
    // A size x size RGBA picture (transparent around the disc); empty on failure.
    static std::vector<uint8_t> Render(int size);
};

}  // namespace corvane::Sumvale::Desktop
