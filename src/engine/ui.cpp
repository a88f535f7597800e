#include "engine/ui.hpp"
namespace engine {
UiSystem::UiSystem(World& world) : world_(&world) {}
void UiSystem::dispatchPointer() {}
}  // namespace engine
