#pragma once
// A place in a row of a menu that reads the language's way. Rows are laid out for a
// left-to-right language; in a right-to-left one the row starts on the right, so each marked
// node stands mirrored about its popup's middle (the popups are centred on the screen).
#include "engine/node.hpp"

namespace corvane::Sumvale::UI {

class ReadingPlace : public engine::Component {
public:
    ENGINE_COMPONENT(ReadingPlace, engine::Component)

    // Where the node stands across, in a left-to-right language.
    float leftToRightX = 0;

    void Apply(bool rightToLeft);

    // Marks the node at its present place and moves it for the language in use.
    static ReadingPlace& Mark(engine::Node& node);
};

}  // namespace corvane::Sumvale::UI
