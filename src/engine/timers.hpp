#pragma once
// Repeating timed calls in game time, owned by a component: a call stops when it is
// cancelled, when its owner's timers are cancelled, or when its owner is destroyed.
// A timer created in frame k first advances in frame k+1.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/handle.hpp"

namespace engine {

class Component;
class World;

class Timers {
public:
    using Id = uint64_t;
    explicit Timers(World& world) : world_(&world) {}

    // First call after `firstDelay` seconds, then every `period` seconds (period <= 0: once).
    Id repeat(Component* owner, float firstDelay, float period, std::function<void()> call);
    Id once(Component* owner, float delay, std::function<void()> call) {
        return repeat(owner, delay, 0, std::move(call));
    }
    void cancel(Id id);
    void cancelAll(const Component* owner);
    bool pending(Id id) const;
    size_t count() const { return timers_.size(); }

    void advance(float deltaTime);

private:
    struct Timer {
        Id id;
        const Component* ownerKey;
        Handle<Component> owner;
        bool hasOwner;
        double elapsed;
        double nextAt;
        double period;
        uint64_t createdFrame;
        bool cancelled;
        std::function<void()> call;
    };
    World* world_;
    std::vector<Timer> timers_;
    Id nextId_ = 1;
};

}  // namespace engine
