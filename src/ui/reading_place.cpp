/*
 * Mirrors a marked node across x = 0 for right-to-left languages.
 */
#include "ui/reading_place.hpp"

#include "core/texts.hpp"

namespace corvane::Sumvale::UI {

void ReadingPlace::Apply(bool rightToLeft) {
    engine::Vec3 at = node().localPosition();
    // Worked out from the stored place, not the present one, so repeated calls never flip the node
    // back: -2 gives 2 each time.
    const float x = rightToLeft ? -leftToRightX : leftToRightX;
    if (at.x == x) return;
    at.x = x;
    node().setLocalPosition(at);
}

ReadingPlace& ReadingPlace::Mark(engine::Node& node) {
    auto& place = node.addComponent<ReadingPlace>();
    place.leftToRightX = node.localPosition().x;
    place.Apply(Texts::RightToLeft());
    return place;
}

}  // namespace corvane::Sumvale::UI
