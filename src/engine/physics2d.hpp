#pragma once
// STUB: placeholder so the frame loop compiles; being completed.
namespace engine {
class World;
class Physics2D {
public:
    explicit Physics2D(World& world);
    void step();
private:
    World* world_;
};
}  // namespace engine
