#pragma once
// STUB: placeholder so the frame loop compiles; being completed.
namespace engine {
class World;
class UiSystem {
public:
    explicit UiSystem(World& world);
    void dispatchPointer();
private:
    World* world_;
};
}  // namespace engine
