#pragma once
// Spawns the short-lived effects: the hit flash, the explosion, and the glow that shows a
// child which number was the answer.
#include "engine/scene.hpp"

namespace corvane::Sumvale::GamePlay {

class FxManager : public engine::Component {
public:
    engine::Template fxShootUfo;
    engine::Template fxUfoDie;
    engine::Template fxRightAnswer;
    static constexpr float kEffectLifetime = 2.0f;
    static constexpr float kRightAnswerGlowTime = 1.8f;

    void SpawnFxShootUfo(engine::Vec3 position, float scaleValue = 1.0f);
    void SpawnFxUfoDie(engine::Vec3 position, float scaleValue = 1.0f);
    // Hangs the glow on a number's node, so it moves, scales and hides with what carries it.
    void SpawnFxRightAnswer(engine::Node& numberNode);

private:
    void Spawn(const engine::Template& effect, engine::Vec3 position, float scaleValue);
};

}  // namespace corvane::Sumvale::GamePlay
