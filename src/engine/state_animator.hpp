#pragma once
// A small state machine of timed clips: a trigger starts its clip from the beginning and
// the clip's end calls its operation, once per clip played. Repeating a trigger while its
// clip plays, or after it ended while still in that state, does nothing. Runs in game
// time in the animators phase, so time scale 0 freezes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/world.hpp"

namespace engine {

class StateAnimator : public Animator {
public:
    ENGINE_COMPONENT(StateAnimator, Animator)
    // Registers (or replaces) the clip started by `trigger`.
    void addClip(const std::string& trigger, const std::string& clipName, float length, std::function<void()> onEnd);
    void setTrigger(const std::string& trigger);

    // Name of the clip of the current state, empty before the first trigger.
    std::string currentClip() const;
    // 0..1 through the current clip; 1 once it ended, 0 with no clip.
    float normalizedTime() const;
    bool isPlaying() const { return current_ >= 0 && !ended_; }

    void animate(float deltaTime) override;

private:
    struct Clip {
        std::string trigger;
        std::string name;
        float length = 0;
        std::function<void()> onEnd;
    };
    std::vector<Clip> clips_;
    int current_ = -1;
    float time_ = 0;
    bool ended_ = false;
};

}  // namespace engine
