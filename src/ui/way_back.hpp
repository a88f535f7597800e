#pragma once
// The way back (Esc on a keyboard, the back key of a phone): which on-screen button it
// presses, so going back is the very same tap a finger makes.
#include <optional>
#include <string>

#include "engine/math.hpp"
#include "ui/ui_manager.hpp"

namespace engine {
class World;
}

namespace corvane::Sumvale::UI {

struct WayBackTarget {
    std::string name;  // "popupName/buttonName", as the script driver names buttons
    engine::Vec2 world;
};

class WayBack {
public:
    // The shown popup a press would reach first: the highest layer, then the one drawn last.
    static std::optional<NamedPopup> TopmostPopup();
    // From the first frame of the fade's picture until it is gone, it covers the screen.
    static bool FadeCovers();
    // The back button of the topmost shown popup, or nothing: on the home screen, on the
    // end screens, while the fade covers the screen, or before the game scene is up.
    static std::optional<WayBackTarget> Find();
    // Queues a press and a release at the centre of that button, as a finger tapping it
    // over the next two frames; false when there is nothing to press.
    static bool Press(engine::World& world);
};

}  // namespace corvane::Sumvale::UI
