/*
 * Plays one timed clip at a time, chosen by trigger. setTrigger selects a clip and rewinds the
 * clock, animate moves the clock and calls the end operation, and the queries read the same index,
 * time and ended flag.
 */
#include "engine/state_animator.hpp"

namespace engine {

void StateAnimator::addClip(const std::string& trigger, const std::string& clipName, float length,
                            std::function<void()> onEnd) {
    for (auto& clip : clips_)
        if (clip.trigger == trigger) {
            // Replaced in place, so indices stay valid; if this clip is current, its time and
            // ended flag carry on.
            clip = {trigger, clipName, length, std::move(onEnd)};
            return;
        }
    clips_.push_back({trigger, clipName, length, std::move(onEnd)});
}

void StateAnimator::setTrigger(const std::string& trigger) {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].trigger != trigger) continue;
        // Still in that state, playing or ended: each clip played ends once.
        if (current_ == static_cast<int>(i)) return;
        current_ = static_cast<int>(i);
        time_ = 0;
        ended_ = false;
        return;
    }
    world().log().error("State animator on " + node().name() + ": no clip for trigger " + trigger);
}

std::string StateAnimator::currentClip() const {
    return current_ >= 0 ? clips_[static_cast<size_t>(current_)].name : "";
}

float StateAnimator::normalizedTime() const {
    if (current_ < 0) return 0;
    if (ended_) return 1;
    const float length = clips_[static_cast<size_t>(current_)].length;
    return length > 0 ? time_ / length : 0;
}

void StateAnimator::animate(float deltaTime) {
    if (!isPlaying() || deltaTime <= 0) return;
    const Clip& clip = clips_[static_cast<size_t>(current_)];
    time_ += deltaTime;
    if (time_ < clip.length) return;
    // Overshoot is dropped: 0.95 s plus a 0.1 s frame on a 1 s clip gives 1, not 1.05. State is
    // settled before the callback, so a trigger set there is not overwritten.
    time_ = clip.length;
    ended_ = true;
    // A copy: the end operation may set another trigger or replace this clip.
    if (auto onEnd = clip.onEnd) onEnd();
}

}  // namespace engine
