#pragma once
// Spawns the two short-lived effects: the hit flash and the explosion.
#include "engine/scene.hpp"

namespace corvane::Sumvale::GamePlay {

class FxManager : public engine::Component {
public:
    engine::Template fxShootUfo;
    engine::Template fxUfoDie;
    static constexpr float kEffectLifetime = 2.0f;

    void SpawnFxShootUfo(engine::Vec3 position, float scaleValue = 1.0f);
    void SpawnFxUfoDie(engine::Vec3 position, float scaleValue = 1.0f);

private:
    void Spawn(const engine::Template& effect, engine::Vec3 position, float scaleValue);
};

}  // namespace corvane::Sumvale::GamePlay
