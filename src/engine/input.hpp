#pragma once
// The primary pointer (mouse button 0 or the first finger) and the keys. Frontends queue
// events between frames; each frame latches at most one press or release, so a press and a
// release queued together are seen in two consecutive frames. Keys are not held: each
// frame takes every key pressed since the last one, in order.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/math.hpp"

namespace engine {

// The keys the game listens to, whatever sends them (a keyboard, a controller, a script).
enum class Key : uint8_t {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Enter,
    Backspace,
    Tab,
    ShiftTab,
    Up,
    Down,
    Left,
    Right,
    Space,
    Esc,
};

class Input {
public:
    void keyPressed(Key key) { keyQueue_.push_back(key); }
    const std::vector<Key>& keysThisFrame() const { return keys_; }

    void pointerDown(Vec2 screen) { queue_.push_back({Kind::Down, screen}); }
    void pointerUp(Vec2 screen) { queue_.push_back({Kind::Up, screen}); }
    void pointerMove(Vec2 screen) { queue_.push_back({Kind::Move, screen}); }

    bool pressedThisFrame() const { return pressed_; }
    bool releasedThisFrame() const { return released_; }
    bool isDown() const { return down_; }
    Vec2 screenPosition() const { return position_; }
    bool hasQueuedEvents() const { return !queue_.empty() || !keyQueue_.empty(); }

    void beginFrame() {
        keys_.swap(keyQueue_);
        keyQueue_.clear();
        pressed_ = released_ = false;
        while (!queue_.empty()) {
            Event e = queue_.front();
            queue_.pop_front();
            position_ = e.screen;
            if (e.kind == Kind::Down) {
                pressed_ = !down_;
                down_ = true;
                if (pressed_) break;
            } else if (e.kind == Kind::Up) {
                released_ = down_;
                down_ = false;
                if (released_) break;
            }
        }
    }

private:
    enum class Kind { Down, Up, Move };
    struct Event {
        Kind kind;
        Vec2 screen;
    };
    std::deque<Event> queue_;
    std::vector<Key> keyQueue_, keys_;
    bool pressed_ = false, released_ = false, down_ = false;
    Vec2 position_{};
};

}  // namespace engine
