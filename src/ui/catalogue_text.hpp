#pragma once
// A label whose words come from the catalogue: it sits beside the node's Text and writes it
// again in the language in use when the language changes.
#include "core/texts.hpp"
#include "engine/node.hpp"

namespace engine {
class World;
}

namespace corvane::Sumvale::UI {

class CatalogueText : public engine::Component {
public:
    ENGINE_COMPONENT(CatalogueText, engine::Component)
    TextKey key;

    // Writes the node's Text in the language in use.
    void Refresh();
    // Every catalogue label of every scene, shown or not, the direction lines read in and the
    // side the menus' rows start on.
    static void RefreshAll(engine::World& world);
};

}  // namespace corvane::Sumvale::UI
