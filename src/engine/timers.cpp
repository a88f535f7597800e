/*
 * Keeps a list of timed calls and fires the due ones as game time advances. A new timer is
 * appended to the list, cancelling only marks an entry, and advance adds the frame time to each
 * running timer, runs what is due and erases the marked entries last. Because cancelling never
 * erases, indexes stay good while callbacks run.
 */
#include "engine/timers.hpp"

#include <algorithm>

#include "engine/node.hpp"
#include "engine/world.hpp"

namespace engine {

Timers::Id Timers::repeat(Component* owner, float firstDelay, float period, std::function<void()> call) {
    Timer t{nextId_++,
            owner,
            owner ? owner->handle() : Handle<Component>{},
            owner != nullptr,
            0.0,
            firstDelay < 0 ? 0.0 : firstDelay,
            period,
            world_->clock().frame(),
            false,
            std::move(call)};
    timers_.push_back(std::move(t));
    return timers_.back().id;
}

void Timers::cancel(Id id) {
    for (auto& t : timers_)
        if (t.id == id) t.cancelled = true;
}

void Timers::cancelAll(const Component* owner) {
    for (auto& t : timers_)
        if (t.ownerKey == owner) t.cancelled = true;
}

bool Timers::pending(Id id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id && !t.cancelled; });
}

void Timers::advance(float deltaTime) {
    const uint64_t frame = world_->clock().frame();
    // Calls may add timers; those wait for the next frame, so index up to the old count.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (timers_[i].cancelled || timers_[i].createdFrame >= frame) continue;
        if (timers_[i].hasOwner && !timers_[i].owner) {
            timers_[i].cancelled = true;
            continue;
        }
        timers_[i].elapsed += deltaTime;
        // A long frame catches up: with a first delay and period of 0.25, a single frame of 1.0
        // second runs the call four times.
        while (!timers_[i].cancelled && timers_[i].elapsed + 1e-6 >= timers_[i].nextAt) {
            auto call = timers_[i].call;  // the call may add timers and move the vector
            // Settled before the call runs, so pending() already returns false inside a one-shot's
            // own call.
            if (timers_[i].period > 0) timers_[i].nextAt += timers_[i].period;
            else timers_[i].cancelled = true;
            call();
            if (timers_[i].hasOwner && !timers_[i].owner) timers_[i].cancelled = true;
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine
