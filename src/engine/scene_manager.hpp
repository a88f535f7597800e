#pragma once
// STUB: placeholder so the frame loop compiles; being completed.
namespace engine {
class World;
class SceneManager {
public:
    explicit SceneManager(World& world);
    void step(); void shutdown();
private:
    World* world_;
};
}  // namespace engine
