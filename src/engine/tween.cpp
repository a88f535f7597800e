#include "engine/tween.hpp"
namespace engine {
Tweens::Tweens(World& world) : world_(&world) {}
void Tweens::advance(float, float) {}
}  // namespace engine
