#pragma once
// The game's icon, drawn in code: a saucer with its dome over a night-sky disc. Used for
// the window and, through sumvale-icon, for the installed PNG.
#include <cstdint>
#include <vector>

#include "engine/draw_list.hpp"

namespace corvane::Sumvale::Desktop {

class AppIcon {
public:
    // Shapes in a box from -1 to 1 on both axes.
    static void Draw(engine::DrawList& list);
    // A size x size RGBA picture (transparent around the disc); empty on failure.
    static std::vector<uint8_t> Render(int size);
};

}  // namespace corvane::Sumvale::Desktop
