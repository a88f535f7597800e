#pragma once
// Tweens and sequences: property animations over time, and timelines of intervals,
// callbacks and tweens.
//
// Every tween and sequence is linked to a node. It keeps running while that node is
// inactive and dies silently (no callback) once the node is destroyed. Things made in
// frame k first advance in frame k+1, in creation order, so of two tweens on one property
// the later one's value stands. Game-time tweens stop while the time scale is 0.
//
// The manager owns every Tween and Sequence; their addresses are stable. A Tween& or
// Sequence& stays valid for the frame it was made in and for as long as the thing runs;
// once it has finished its slot is reused, so keep no reference past that (use
// Tweens::killAll to stop everything on a node).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {

class Node;
class World;
class Tweens;
class Sequence;

enum class Ease { Linear, OutQuad, OutCubic, OutQuart, OutBack };

// Standard Penner curves; t is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);
// Names as designers write them: "Linear", "OutQuad", "OutCubic", "OutQuart", "OutBack".
bool EaseFromName(const std::string& name, Ease& out);

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // Plays the tween `loops` times; each loop lasts one duration. Yoyo legs alternate
    // forward and back, so 2 yoyo loops go out and return to the start.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once, after the last loop, with the end value already set.
    Tween& onComplete(std::function<void()> call);
    // Unscaled tweens keep moving while the game is paused (time scale 0).
    Tween& setUnscaled(bool unscaled);
    void kill();
    bool isActive() const;

private:
    friend class Tweens;
    friend class Sequence;
    enum class Kind : uint8_t { Move, MoveX, Scale, ScaleX, RotateZ, Jump, Float };
    Tween() = default;
    double length() const { return delay_ + duration_ * static_cast<float>(loops_); }

    Kind kind_ = Kind::Move;
    Ease ease_ = Ease::OutQuad;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool hasOwner_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool inUse_ = false;
    int loops_ = 1;
    int numJumps_ = 1;
    float duration_ = 0;
    float delay_ = 0;
    float jumpPower_ = 0;
    float rotateDelta_ = 0;
    Vec3 from_{};
    Vec3 to_{};
    double elapsed_ = 0;
    uint64_t createdFrame_ = 0;
    const Node* ownerKey_ = nullptr;
    Handle<Node> owner_;
    Sequence* sequence_ = nullptr;
    std::function<void()> onComplete_;
    std::function<float()> get_;
    std::function<void(float)> set_;
};

// A timeline whose steps sit at absolute offsets from its start, so frame rounding never
// makes later steps drift. Steps due in the same frame run in time order (ties in the
// order they were added).
class Sequence {
public:
    ~Sequence() = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> call);
    // The sequence takes the tween over and drives it from the current end of the timeline.
    Sequence& append(Tween& tween);
    Sequence& insert(float atTime, Tween& tween);
    Sequence& insertCallback(float atTime, std::function<void()> call);
    Sequence& onComplete(std::function<void()> call);
    Sequence& setUnscaled(bool unscaled);
    // Stops the sequence and the tweens it holds, running no callback.
    void kill();
    bool isActive() const;

private:
    friend class Tweens;
    Sequence() = default;
    struct Step {
        double at;
        Tween* tween;  // null for a callback
        std::function<void()> call;
        bool done;
    };
    void addStep(Step step);

    bool unscaled_ = false;
    bool finished_ = false;
    bool inUse_ = false;
    double end_ = 0;
    double elapsed_ = 0;
    size_t doneCount_ = 0;
    uint64_t createdFrame_ = 0;
    const Node* ownerKey_ = nullptr;
    Handle<Node> owner_;
    std::vector<Step> steps_;
    std::function<void()> onComplete_;
};

class Tweens {
public:
    explicit Tweens(World& world);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    Tween& move(Node& node, Vec3 worldTarget, float duration);
    // World x only; y and z stay free for other tweens.
    Tween& moveX(Node& node, float worldX, float duration);
    Tween& scale(Node& node, float uniform, float duration);
    Tween& scaleX(Node& node, float x, float duration);
    Tween& scale(Node& node, Vec3 target, float duration);
    // Local z rotation, turning the shorter way round; ends exactly on `degrees`.
    Tween& rotateZ(Node& node, float degrees, float duration);
    // x and z go to the target by the ease; y follows the straight path plus `numJumps`
    // evenly timed parabolic hops of height `jumpPower` (negative: dips).
    Tween& jump(Node& node, Vec3 worldTarget, float jumpPower, int numJumps, float duration);
    // Any float property (fill amount, alpha). An empty `owner` handle means no owner.
    Tween& floatTo(Handle<Node> owner, std::function<float()> get, std::function<void(float)> set, float target,
                   float duration);

    Sequence& sequence(Node& owner);
    // Kills, without callbacks, every tween and sequence linked to `owner`.
    void killAll(const Node& owner);
    // Tweens and sequences still running; a tween held by a sequence counts as part of it.
    size_t activeCount() const;

    void advance(float scaledDelta, float unscaledDelta);

private:
    enum class Drive { Running, Completed, Dead };
    struct Item {
        Tween* tween;
        Sequence* sequence;
    };
    Tween& make(Tween::Kind kind, Node& node, Vec3 to, float duration);
    Tween& acquireTween();
    Drive drive(Tween& t, double localTime, bool moved);
    void advanceSequence(Sequence& s, double dt);
    static void finishCallback(std::function<void()>& call);
    void sweepFinished();
    void release(Tween& t);
    void release(Sequence& s);

    World* world_;
    std::vector<std::unique_ptr<Tween>> tweenPool_;
    std::vector<Tween*> freeTweens_;
    std::vector<std::unique_ptr<Sequence>> sequencePool_;
    std::vector<Sequence*> freeSequences_;
    std::vector<Item> running_;
    std::vector<Item> released_;
};

}  // namespace engine
