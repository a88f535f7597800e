#pragma once
// The game's sounds, made in code when the game starts: no sound files ship with it.
// Every clip is mono float PCM in [-1, 1]; the same type always gives the same samples,
// and synthesis touches no shared state, so the loading thread may call it freely.
#include <vector>

#include "core/enums.hpp"
#include "engine/synth.hpp"

namespace corvane::Sumvale::Scene {

constexpr int kSoundSampleRate = engine::synth::kSampleRate;

// The clip for one sound; empty for a value that names no sound.
std::vector<float> SynthesizeSound(SoundType type);

// True for the two music clips, which are made to repeat without a seam.
bool SoundLoops(SoundType type);

}  // namespace corvane::Sumvale::Scene
