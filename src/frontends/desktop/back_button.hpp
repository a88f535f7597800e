#pragma once
// The keyboard's way back: which on-screen button Esc presses, so a keyboard user goes
// back through the very same tap a finger makes.
#include <optional>
#include <string>

#include "engine/math.hpp"

namespace engine {
class World;
}

namespace corvane::Sumvale::Desktop {

struct BackTarget {
    std::string name;  // "popupName/buttonName", as the script driver names buttons
    engine::Vec2 world;
};

class BackButton {
public:
    // The back button of the topmost shown popup, or nothing: on the home screen, on the
    // end screens, while the fade covers the screen, or before the game scene is up.
    static std::optional<BackTarget> Find();
    // Queues a press and a release at the centre of that button, as a finger tapping it
    // over the next two frames; false when there is nothing to press.
    static bool Press(engine::World& world);
};

}  // namespace corvane::Sumvale::Desktop
