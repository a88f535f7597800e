#pragma once
// Stand-in for a skeletal animation player: named animations with a length and timed
// events, played on numbered tracks. It keeps no bones; the art draws each actor from
// the current animation name and time of its tracks.
//
// Rules the actors rely on:
//  - a looping entry completes at the end of every loop;
//  - a one-shot entry completes once, then stays current (time held at its end) until
//    replaced, so a completion handler still finds it current;
//  - an entry replaced or cleared before its end reports nothing more, ever;
//  - events fire as time crosses them, in time order, each loop, before that pass's
//    completion, also when one big step crosses several;
//  - entry callbacks run before the animator-level ones.
// Callbacks may start or clear animations on the same animator.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/world.hpp"

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::string name;
    // Handlers that only care about the name can take the event as a string.
    operator const std::string&() const { return name; }
};

struct AnimationDef {
    std::string name;
    float duration = 0;
    std::vector<AnimationEvent> events;  // any order; fired in time order
};

struct SkeletonData {
    std::string name;
    std::vector<AnimationDef> animations;
    const AnimationDef* find(const std::string& animationName) const;
};

class TrackEntry {
public:
    using CompleteHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const AnimationEvent&)>;

    TrackEntry(std::shared_ptr<const SkeletonData> data, const AnimationDef& animation, int track, bool loop);

    const std::string& animationName() const { return animation_->name; }
    // Seconds into the current loop; held at the duration once a one-shot has ended.
    float animationTime() const { return time_; }
    float duration() const { return animation_->duration; }
    bool loop() const { return loop_; }
    int trackIndex() const { return track_; }
    // True once the end has been reached (for a looping entry: after its first loop).
    bool isComplete() const { return completions_ > 0; }
    int completionCount() const { return completions_; }
    // False once another entry replaced this one or its track was cleared.
    bool isCurrent() const { return current_; }

    CompleteHandler onComplete;
    EventHandler onEvent;

private:
    friend class SkeletonAnimator;
    std::shared_ptr<const SkeletonData> data_;  // keeps animation_ alive
    const AnimationDef* animation_;
    std::vector<const AnimationEvent*> events_;  // sorted by time
    int track_;
    bool loop_;
    bool current_ = true;
    float time_ = 0;
    int completions_ = 0;
};

class SkeletonAnimator : public Animator {
public:
    ENGINE_COMPONENT(SkeletonAnimator, Animator)
    std::shared_ptr<const SkeletonData> data;
    float timeScale = 1;
    // Above 0 the pose moves on only in whole steps of this many seconds, for background
    // animation that need not change every frame.
    float stepInterval = 0;

    // Animator-level streams: every completion and every event on any track.
    TrackEntry::CompleteHandler onComplete;
    TrackEntry::EventHandler onEvent;

    // Starts the named animation on a track from its beginning, replacing what played
    // there. An unknown name logs an error, plays nothing and returns nullptr.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* current(int track) const;
    void clearTrack(int track);
    void clearTracks();
    // Shows the pose of the current state at once; no time passes and nothing fires.
    void refresh();

    // Property-style use on track 0: the name starts that animation with the loop flag
    // as it is at that moment; changing the flag later does not touch what plays.
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    void setAnimationName(const std::string& name);
    // Name of the animation current on track 0, empty when none.
    std::string animationName() const;

    void animate(float deltaTime) override;

private:
    void advance(const std::shared_ptr<TrackEntry>& entry, float step);
    void fireEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool reachesEnd);
    void fireComplete(const std::shared_ptr<TrackEntry>& entry);

    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    float unstepped_ = 0;
    std::vector<std::shared_ptr<TrackEntry>> pass_;
    bool loop_ = false;
};

}  // namespace engine
