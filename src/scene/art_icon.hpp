#pragma once
// The game's icon, drawn in code: a saucer with its dome over a night-sky disc. Any
// frontend rasterizes it for its window or its installed picture.
namespace engine {
class DrawList;
}

namespace corvane::Sumvale::Scene::Art {

// Shapes in a box from -1 to 1 on both axes, layered back to front from 0.
void DrawIcon(engine::DrawList& list);

}  // namespace corvane::Sumvale::Scene::Art
