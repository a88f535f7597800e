#pragma once
// STUB: placeholder so the frame loop compiles; being completed.
namespace engine {
class AudioMixer {};
}  // namespace engine
