/*
 * Builds the picture from fixed coordinates, with no node, camera or clock, so each call adds the
 * same shapes to the list. Depth comes from the explicit layer numbers.
 */
#include "scene/art_icon.hpp"

#include "engine/draw_list.hpp"

namespace corvane::Sumvale::Scene::Art {

using engine::Color;

void DrawIcon(engine::DrawList& list) {
    const engine::Affine2 m{};
    // The disc's width of 1.94 leaves a margin of 0.03 to the box on each side.
    list.ellipse(m, {0, 0}, {1.94f, 1.94f}, Color::hex(0x1b1f5e), 0);
    list.ellipse(m, {0.45f, 0.5f}, {0.08f, 0.08f}, Color::hex(0xfff3b0), 1);
    list.ellipse(m, {-0.55f, 0.62f}, {0.06f, 0.06f}, Color::hex(0xfff3b0), 1);
    list.ellipse(m, {0.65f, -0.1f}, {0.05f, 0.05f}, Color::hex(0xfff3b0), 1);
    // Beam, dome, body and lights of the saucer.
    list.polygon(m, {{-0.18f, -0.12f}, {0.18f, -0.12f}, {0.55f, -0.85f}, {-0.55f, -0.85f}}, Color::hex(0xffe27a, 0.6f),
                 2);
    list.ellipse(m, {0, 0.12f}, {0.72f, 0.72f}, Color::hex(0x8fe3ff), 3);
    list.ellipse(m, {-0.12f, 0.3f}, {0.18f, 0.14f}, Color::hex(0xffffff, 0.7f), 4);
    // Its layer is above the dome's, so it hides the dome's lower part.
    list.ellipse(m, {0, -0.1f}, {1.6f, 0.55f}, Color::hex(0xff5d8f), 5);
    list.ellipse(m, {0, 0.0f}, {1.2f, 0.22f}, Color::hex(0xff9cbc), 6);
    for (float x : {-0.5f, 0.0f, 0.5f}) list.ellipse(m, {x, -0.2f}, {0.16f, 0.16f}, Color::hex(0xffe066), 7);
}

}  // namespace corvane::Sumvale::Scene::Art
