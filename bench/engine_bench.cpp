#include <benchmark/benchmark.h>

#include "engine/physics2d.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// Reports nothing; it is there so the trigger has a listener to call.
struct Counter : TriggerListener {
    long long enters = 0;
    void onTriggerEnter2D(Collider2D&) override { ++enters; }
};

}  // namespace

// A whole frame of a busy field: 200 bobbing colliders, each on its own looping tween,
// and one trigger sweeping back and forth through the rows.
static void BM_EngineFrame200(benchmark::State& state) {
    World world;
    Scene& scene = world.createScene("bench");
    const int kLoops = 1000000;  // never finishes while measured
    for (int i = 0; i < 200; ++i) {
        Node& n = scene.createNode("saucer");
        Vec3 at{static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 0};
        n.setPosition(at);
        if (i % 2 == 0) n.addComponent<BoxCollider2D>().size = {0.6f, 0.4f};
        else n.addComponent<CircleCollider2D>().radius = 0.3f;
        world.tweens()
            .move(n, at + Vec3{0, 0.5f, 0}, 1.0f + 0.01f * static_cast<float>(i))
            .setLoops(kLoops, LoopType::Yoyo);
    }
    Node& shot = scene.createNode("shot");
    shot.setPosition({-11, 0, 0});
    auto& trigger = shot.addComponent<CircleCollider2D>();
    trigger.isTrigger = true;
    trigger.radius = 0.2f;
    auto& counter = shot.addComponent<Counter>();
    world.tweens().move(shot, {11, 0.3f, 0}, 0.5f).setEase(Ease::Linear).setLoops(kLoops, LoopType::Yoyo);
    world.runFrame(1.0f / 60);
    for (auto _ : state) {
        world.runFrame(1.0f / 60);
        benchmark::ClobberMemory();
    }
    if (counter.enters == 0) state.SkipWithError("the trigger met nothing");
    state.counters["enters/frame"] =
        benchmark::Counter(static_cast<double>(counter.enters), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrame200)->Repetitions(5)->ReportAggregatesOnly(true);
