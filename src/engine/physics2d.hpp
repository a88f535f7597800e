#pragma once
// 2D colliders, a point query and trigger-enter contacts.
//
// Shapes sit at the node's world position (an offset goes through the node's full
// transform) and are sized by its lossy scale. Boxes stay axis aligned whatever the
// rotation; circles take the larger of the two scales.
#include <cstdint>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"

namespace engine {

class World;
class Physics2D;

// The on/off switch is the component's enabled flag; the node's tag names what it is.
class Collider2D : public Component {
public:
    ENGINE_COMPONENT(Collider2D, Component)
    bool isTrigger = false;
    // Higher wins the point query.
    int queryPriority = 0;

    void onCreated() override;
    void onDestroyed() override;

    // World centre and half extents; a circle reports its radius in `half.x`.
    struct Shape {
        Vec2 center;
        Vec2 half;
        bool circle;
    };
    virtual Shape worldShape() const = 0;
    bool overlapPoint(Vec2 world) const;

private:
    friend class Physics2D;
    // Trigger bookkeeping: where the shape was at the last pass and what it touched.
    bool hasLastCenter_ = false;
    Vec2 lastCenter_{};
    std::vector<uint64_t> contacts_;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    Vec2 offset{};
    Shape worldShape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Vec2 offset{};
    Shape worldShape() const override;
};

// A component on a trigger's node that hears about its contacts.
class TriggerListener : public Component {
    ENGINE_COMPONENT(TriggerListener, Component)
    virtual void onTriggerEnter2D(Collider2D& other) = 0;
};

class Physics2D {
public:
    explicit Physics2D(World& world);

    // One collider containing the point among the enabled colliders of active nodes
    // (triggers included): the highest queryPriority, then the most recently created.
    // Null when none contains it.
    Collider2D* overlapPoint(Vec2 world) const;

    // Trigger contacts. Each enabled trigger of an active node, in creation order, is
    // swept from where it was at the previous pass to where it is now and tested against
    // every other enabled collider of an active node on another node, in creation order.
    // A pair that starts to touch reports an enter to the trigger node's listeners; a pair
    // that stays in touch reports nothing until it has separated. Colliders switched on
    // or activated during a pass take part from the next one.
    void step();

    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    size_t colliderCount() const { return colliders_.size(); }

private:
    World* world_;
    std::vector<Handle<Collider2D>> colliders_;  // by creation order
};

}  // namespace engine
