#pragma once
// The primary pointer (mouse button 0 or the first finger) and the keys. Frontends queue
// events between frames; each frame latches at most one press or release, so a press and a
// release queued together are seen in two consecutive frames. Presses never pile up: when
// a frame finds more than one press waiting, only the newest is kept (with the release
// that must come before it while the pointer is held), so a storm of taps leaves the game
// answering the latest one within two frames. Keys are not held: each frame takes every
// key pressed since the last one, in order.
#include <algorithm>
#include <cstdint>
#include <iterator>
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
        dropPressesBehind();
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

    // Everything before the newest press's own release goes once a second press waits.
    void dropPressesBehind() {
        auto isDown = [](const Event& e) { return e.kind == Kind::Down; };
        const auto newest = std::find_if(queue_.rbegin(), queue_.rend(), isDown);
        if (newest == queue_.rend() || std::find_if(std::next(newest), queue_.rend(), isDown) == queue_.rend()) return;
        const auto release =
            std::find_if(std::next(newest), queue_.rend(), [](const Event& e) { return e.kind == Kind::Up; });
        queue_.erase(queue_.begin(), release == queue_.rend() ? newest.base() - 1 : release.base() - 1);
    }

    std::deque<Event> queue_;
    std::vector<Key> keyQueue_, keys_;
    bool pressed_ = false, released_ = false, down_ = false;
    Vec2 position_{};
};

}  // namespace engine
