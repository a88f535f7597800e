/*
 * Creates effects from their templates and books the removal of each in the same call, so callers
 * neither keep nor clean up what they spawn.
 */
#include "gameplay/fx_manager.hpp"

namespace corvane::Sumvale::GamePlay {

void FxManager::SpawnFxShootUfo(engine::Vec3 position, float scaleValue) { Spawn(fxShootUfo, position, scaleValue); }

void FxManager::SpawnFxUfoDie(engine::Vec3 position, float scaleValue) { Spawn(fxUfoDie, position, scaleValue); }

void FxManager::SpawnFxRightAnswer(engine::Node& numberNode) {
    if (!fxRightAnswer) return;
    scene().instantiate(fxRightAnswer, numberNode.position(), &numberNode).destroy(kRightAnswerGlowTime);
}

void FxManager::Spawn(const engine::Template& effect, engine::Vec3 position, float scaleValue) {
    engine::Node& fx = scene().instantiate(effect, position);
    // A scale of 1 leaves the spawned node's scale alone; another value replaces x and y and sets
    // z to 0.
    if (scaleValue != 1.0f) fx.setLocalScale({scaleValue, scaleValue, 0});
    fx.destroy(kEffectLifetime);
}

}  // namespace corvane::Sumvale::GamePlay
