#pragma once
// The two scenes of the game, built in code: the loading scene (the splash) and the game
// scene ("GamePlay"), which loads in a fixed number of steps off the main thread.
#include "engine/world.hpp"

namespace corvane::Sumvale::Scene {

inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kGameSceneName = "GamePlay";
inline constexpr int kGameSceneBuildSteps = 12;

// Registers both scene definitions with the world's scene manager. The parent gate draws
// its questions from `gateRandom`, never from the world's generator; it must outlive the world.
void RegisterGameScenes(engine::World& world, engine::Random& gateRandom);

}  // namespace corvane::Sumvale::Scene
