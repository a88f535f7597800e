#include "engine/skeleton.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

const AnimationDef* SkeletonData::find(const std::string& animationName) const {
    for (const auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

TrackEntry::TrackEntry(std::shared_ptr<const SkeletonData> data, const AnimationDef& animation, int track, bool loop)
    : data_(std::move(data)), animation_(&animation), track_(track), loop_(loop) {
    for (const auto& e : animation.events) events_.push_back(&e);
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
}

TrackEntry* SkeletonAnimator::setAnimation(int track, const std::string& name, bool loop) {
    const AnimationDef* animation = data ? data->find(name) : nullptr;
    if (track < 0 || !animation) {
        world().log().error("Animation not found: " + name + " (skeleton " + (data ? data->name : "none") + ", track " +
                            std::to_string(track) + ")");
        return nullptr;
    }
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    auto& slot = tracks_[static_cast<size_t>(track)];
    if (slot) slot->current_ = false;
    slot = std::make_shared<TrackEntry>(data, *animation, track, loop);
    return slot.get();
}

TrackEntry* SkeletonAnimator::current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].get();
}

void SkeletonAnimator::clearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    auto& slot = tracks_[static_cast<size_t>(track)];
    if (slot) slot->current_ = false;
    slot.reset();
}

void SkeletonAnimator::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

// The art reads the pose straight from the tracks, so there is nothing cached to
// bring up to date; this exists so that callers can say "show it now" explicitly.
void SkeletonAnimator::refresh() {}

void SkeletonAnimator::setAnimationName(const std::string& name) { setAnimation(0, name, loop_); }

std::string SkeletonAnimator::animationName() const {
    const TrackEntry* entry = current(0);
    return entry ? entry->animationName() : std::string();
}

void SkeletonAnimator::animate(float deltaTime) {
    float step = deltaTime * timeScale;
    if (step <= 0) return;
    if (stepInterval > 0) {
        unstepped_ += step;
        if (unstepped_ < stepInterval) return;
        step = std::floor(unstepped_ / stepInterval) * stepInterval;
        unstepped_ -= step;
    }
    // Entries started by callbacks during this pass first move next frame; the copies
    // also keep each entry alive while its own callbacks replace it.
    pass_.assign(tracks_.begin(), tracks_.end());
    for (auto& entry : pass_)
        if (entry) advance(entry, step);
    pass_.clear();
}

void SkeletonAnimator::advance(const std::shared_ptr<TrackEntry>& entry, float step) {
    const float duration = std::max(0.0f, entry->duration());
    while (entry->current_ && step > 0) {
        if (!entry->loop_ && entry->completions_ > 0) return;  // holding its last pose
        const float room = duration - entry->time_;
        if (step < room) {
            fireEvents(entry, entry->time_, entry->time_ + step, false);
            if (entry->current_) entry->time_ += step;
            return;
        }
        fireEvents(entry, entry->time_, duration, true);
        if (!entry->current_) return;
        entry->time_ = duration;
        step -= std::max(room, 0.0f);
        ++entry->completions_;
        fireComplete(entry);
        if (!entry->current_ || !entry->loop_) return;
        entry->time_ = 0;
        // A zero-length loop completes once per frame rather than spinning.
        if (duration <= 0) return;
    }
}

// Fires the events in [from, to); a pass that reaches the end also fires the events
// at (or past) the end.
void SkeletonAnimator::fireEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool reachesEnd) {
    for (const AnimationEvent* e : entry->events_) {
        if (!entry->current_) return;
        if (e->time < from) continue;
        if (!reachesEnd && e->time >= to) return;
        // Copies: a handler may replace the handler it is running in.
        if (auto handler = entry->onEvent) handler(*entry, *e);
        if (auto handler = onEvent) handler(*entry, *e);
    }
}

void SkeletonAnimator::fireComplete(const std::shared_ptr<TrackEntry>& entry) {
    if (auto handler = entry->onComplete) handler(*entry);
    if (auto handler = onComplete) handler(*entry);
}

}  // namespace engine
