#include <benchmark/benchmark.h>

#include "engine/tween.hpp"
#include "engine/world.hpp"

using namespace engine;

// One frame of the tween phase with a busy field: 200 running tweens of the kinds the
// game uses most. Argument: 1 puts half of the nodes under a parent (world moves then pay
// for the parent's transform), 0 keeps them all at the root.
static void BM_TweensAdvance200(benchmark::State& state) {
    const bool parented = state.range(0) != 0;
    World world;
    Scene& scene = world.createScene("bench");
    Node& group = scene.createNode("group");
    group.setPosition({1, 2, 0});
    Tweens& tweens = world.tweens();
    for (int i = 0; i < 200; ++i) {
        Node& n = (!parented || i % 2 == 0) ? scene.createNode("n") : group.createChild("c");
        const float far = 1e6f;  // long enough never to finish while measured
        switch (i % 5) {
            case 0: tweens.move(n, {10, 5, 0}, far); break;
            case 1: tweens.scale(n, 2.0f, far).setEase(Ease::OutBack); break;
            case 2: tweens.moveX(n, 8.0f, far).setEase(Ease::OutQuart); break;
            case 3: tweens.rotateZ(n, 90.0f, far).setEase(Ease::Linear); break;
            case 4: tweens.jump(n, {2, 0, 0}, -0.05f, 1, far).setEase(Ease::Linear); break;
        }
    }
    world.setDrawingEnabled(false);
    world.runFrame(1.0f / 60);  // tweens made before a frame start moving in it
    for (auto _ : state) {
        tweens.advance(1.0f / 60, 1.0f / 60);
        benchmark::ClobberMemory();
    }
    if (tweens.activeCount() != 200) state.SkipWithError("tweens finished during the run");
}
BENCHMARK(BM_TweensAdvance200)->Arg(0)->Arg(1);
