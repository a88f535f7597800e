#include "engine/physics2d.hpp"
namespace engine {
Physics2D::Physics2D(World& world) : world_(&world) {}
void Physics2D::step() {}
}  // namespace engine
