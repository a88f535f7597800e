#pragma once
// Turns a press on the screen into a shot at the saucer or answer board under it, and
// restarts the auto-attack countdown on every press during play.
#include "engine/node.hpp"

namespace corvane::Sumvale::Utils {

class CustomTouch : public engine::Component {
public:
    void onFrame(float deltaTime) override;
};

}  // namespace corvane::Sumvale::Utils
