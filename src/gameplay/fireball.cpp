#include "gameplay/fireball.hpp"

#include "engine/world.hpp"
#include "gameplay/collider_tags.hpp"
#include "gameplay/ufo.hpp"

namespace corvane::Sumvale::GamePlay {

void Fireball::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Node& hit = other.node();
    world().log().debug("HEY " + hit.name());
    if (hit.compareTag(ColliderTags::kHit)) {
        if (Ufo* ufo = hit.getComponentInParent<Ufo>()) ufo->OnBeingHit();
        node().setActive(false);
    } else if (hit.compareTag(ColliderTags::kWrongHit)) {
        // The shot flies on: into the hit collider that a right answer opens, or past a
        // saucer that dodges.
        if (Ufo* ufo = hit.getComponentInParent<Ufo>()) ufo->OnPrepareBeingHit();
    }
}

}  // namespace corvane::Sumvale::GamePlay
