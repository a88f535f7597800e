// The in-game board's landmark picture: a little pink castle like the one on the field,
// beside the count of landmarks still standing.
#include "scene/art.hpp"

#include "engine/node.hpp"
#include "scene/art_kit.hpp"
#include "scene/layout.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

// About one unit high, standing on y = -0.5.
void PaintLandmarkIcon(const ActorArt&, const Pen& pen) {
    const Color ink = Color::hex(0x2a2250), wall = Color::hex(0xffb3de), tower = Color::hex(0xe07fb8),
                roof = Color::hex(0xff5d6c);
    for (float x : {-0.34f, 0.34f}) {
        pen.rect({x, -0.12f}, {0.34f, 0.8f}, ink, 0.05f);
        pen.rect({x, -0.12f}, {0.26f, 0.72f}, tower, 0.04f);
        pen.poly({{x - 0.24f, 0.26f}, {x + 0.24f, 0.26f}, {x, 0.62f}}, roof);
    }
    pen.rect({0, -0.22f}, {0.5f, 0.56f}, ink, 0.04f);
    pen.rect({0, -0.22f}, {0.44f, 0.5f}, wall);
    for (float x : {-0.15f, 0.0f, 0.15f}) pen.rect({x, 0.1f}, {0.09f, 0.1f}, wall);
    pen.rect({0, -0.36f}, {0.18f, 0.26f}, Color::hex(0x6b2f77), 0.08f);
}

}  // namespace

void AddLandmarkIcon(engine::Node& icon) { icon.addComponent<ActorArt>(PaintLandmarkIcon, Layout::kLayerHud + 2); }

}  // namespace corvane::Sumvale::Scene::Art
