/*
 * Puts a language change on screen: RefreshAll reads the direction once, gives it to the draw
 * list, then walks each scene's node tree, rewriting labels from their keys and passing the
 * direction to every ReadingPlace.
 */
#include "ui/catalogue_text.hpp"

#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "engine/draw_list.hpp"
#include "engine/world.hpp"
#include "ui/reading_place.hpp"

namespace corvane::Sumvale::UI {

namespace {
void RefreshBelow(engine::Node& node, bool rightToLeft) {
    if (auto* label = node.getComponent<CatalogueText>()) label->Refresh();
    if (auto* place = node.getComponent<ReadingPlace>()) place->Apply(rightToLeft);
    for (size_t i = 0; i < node.childCount(); ++i) RefreshBelow(*node.child(i), rightToLeft);
}
}  // namespace

void CatalogueText::Refresh() {
    // A node without a Text is passed over.
    if (auto* text = node().getComponent<engine::Text>()) text->text = key.text();
}

void CatalogueText::RefreshAll(engine::World& world) {
    // Lines and the menus' rows read the language's way: from the right in Arabic.
    const bool rightToLeft = Texts::RightToLeft();
    world.drawList().setReadingRightToLeft(rightToLeft);
    for (size_t s = 0; s < world.sceneCount(); ++s) {
        engine::Scene* scene = world.sceneAt(s);
        // Testing scene first ends the loop before a null one is read.
        for (size_t r = 0; scene && r < scene->rootCount(); ++r) RefreshBelow(*scene->root(r), rightToLeft);
    }
}

}  // namespace corvane::Sumvale::UI
