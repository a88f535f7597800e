#include "engine/scene_manager.hpp"
namespace engine {
SceneManager::SceneManager(World& world) : world_(&world) {}
void SceneManager::step() {}
void SceneManager::shutdown() {}
}  // namespace engine
