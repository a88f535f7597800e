#pragma once
// STUB: placeholder so the frame loop compiles; being completed.
namespace engine {
class World;
class Tweens {
public:
    explicit Tweens(World& world);
    void advance(float scaledDelta, float unscaledDelta);
private:
    World* world_;
};
}  // namespace engine
