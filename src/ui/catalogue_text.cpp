#include "ui/catalogue_text.hpp"

#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "engine/draw_list.hpp"
#include "engine/world.hpp"

namespace corvane::Sumvale::UI {

namespace {
void RefreshBelow(engine::Node& node) {
    if (auto* label = node.getComponent<CatalogueText>()) label->Refresh();
    for (size_t i = 0; i < node.childCount(); ++i) RefreshBelow(*node.child(i));
}
}  // namespace

void CatalogueText::Refresh() {
    if (auto* text = node().getComponent<engine::Text>()) text->text = key.text();
}

void CatalogueText::RefreshAll(engine::World& world) {
    // Lines read the language's way: from the right in Arabic.
    world.drawList().setReadingRightToLeft(Texts::RightToLeft());
    for (size_t s = 0; s < world.sceneCount(); ++s) {
        engine::Scene* scene = world.sceneAt(s);
        for (size_t r = 0; scene && r < scene->rootCount(); ++r) RefreshBelow(*scene->root(r));
    }
}

}  // namespace corvane::Sumvale::UI
