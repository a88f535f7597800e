/*
 * Drives node properties and caller-supplied floats toward targets, alone or on a sequence's
 * timeline. The factory methods take an object from a pool, fill it in and list it in running_.
 * Once a frame, advance goes through that list and hands a free tween to drive and a sequence to
 * advanceSequence, which calls drive for the tweens it holds. drive computes the value from
 * absolute local time and reports whether the tween goes on, completed or died; only completion
 * runs its callback. Killing just sets a flag, and objects return to the pools after the pass, so
 * pointers stay good while callbacks run.
 */
#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/node.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

// Frame times arrive as floats; this keeps a step due at 1.5 s from slipping a frame
// when the summed frame times land a hair below it (the timers use the same margin).
constexpr double kEps = 1e-6;

Vec3 lerp(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }
float lerp(float a, float b, float e) { return a + (b - a) * e; }

// Kept local so the per-frame path inlines it.
inline float easeAt(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1.0f - u * u;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        // Goes past the target before settling: at t = 0.7, v is -0.3 and the result about 1.08,
        // while t = 0 gives 0 and t = 1 gives 1.
        case Ease::OutBack: {
            constexpr float s = 1.70158f;
            const float v = t - 1.0f;
            return v * v * ((s + 1.0f) * v + s) + 1.0f;
        }
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t) { return easeAt(ease, t); }

// The match is exact, case included. On failure `out` is left untouched, so a caller can preset
// its default.
bool EaseFromName(const std::string& name, Ease& out) {
    static constexpr struct {
        const char* name;
        Ease ease;
    } kNames[] = {{"Linear", Ease::Linear},
                  {"OutQuad", Ease::OutQuad},
                  {"OutCubic", Ease::OutCubic},
                  {"OutQuart", Ease::OutQuart},
                  {"OutBack", Ease::OutBack}};
    for (const auto& entry : kNames)
        if (name == entry.name) {
            out = entry.ease;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- Tween

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    loops_ = loops > 1 ? loops : 1;
    loopType_ = type;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> call) {
    // There is one slot: a second call replaces the first callback instead of adding to it.
    onComplete_ = std::move(call);
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    // Read by advance for a free tween only. Once a sequence holds the tween, the sequence's own
    // setting picks the clock.
    unscaled_ = unscaled;
    return *this;
}

// The property stays at the value it last had. The object stays in running_ until a sweep, so
// killing from inside a callback does not disturb the pass.
void Tween::kill() { finished_ = true; }

bool Tween::isActive() const { return inUse_ && !finished_ && (!hasOwner_ || owner_); }

// ---------------------------------------------------------------- Sequence

void Sequence::addStep(Step step) {
    // Keep steps sorted by time; equal times stay in the order they were added.
    auto at = std::upper_bound(steps_.begin(), steps_.end(), step.at, [](double t, const Step& s) { return t < s.at; });
    steps_.insert(at, std::move(step));
}

Sequence& Sequence::appendInterval(float seconds) {
    if (seconds > 0) end_ += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> call) {
    // The callback takes the current end as its time without moving it, so several appended in a
    // row fall due together and run in the order they were added.
    addStep({end_, nullptr, std::move(call), false});
    return *this;
}

Sequence& Sequence::append(Tween& tween) { return insert(static_cast<float>(end_), tween); }

Sequence& Sequence::insert(float atTime, Tween& tween) {
    // A finished tween, or one another sequence already drives, stays as it is.
    if (!inUse_ || finished_ || !tween.inUse_ || tween.finished_ || tween.sequence_) return *this;
    const double at = atTime > 0 ? atTime : 0.0;
    // From here on advance skips the tween's own entry in running_, and the next sweep drops that
    // entry without returning the tween to the pool.
    tween.sequence_ = this;
    tween.started_ = false;  // start values are taken when the sequence reaches it
    tween.elapsed_ = 0;
    addStep({at, &tween, nullptr, false});
    // The length is read once, here, so set delay and loops before adding the tween; otherwise
    // later appends line up with the old end. A tween of length 2 inserted at 1 into a timeline
    // ending at 2.5 moves the end to 3.
    end_ = std::max(end_, at + tween.length());
    return *this;
}

Sequence& Sequence::insertCallback(float atTime, std::function<void()> call) {
    const double at = atTime > 0 ? atTime : 0.0;
    addStep({at, nullptr, std::move(call), false});
    end_ = std::max(end_, at);
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> call) {
    onComplete_ = std::move(call);
    return *this;
}

Sequence& Sequence::setUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

void Sequence::kill() {
    finished_ = true;
    for (auto& step : steps_)
        if (step.tween) step.tween->finished_ = true;
}

bool Sequence::isActive() const { return inUse_ && !finished_ && owner_; }

// ---------------------------------------------------------------- Tweens

Tweens::Tweens(World& world) : world_(&world) {}

Tweens::~Tweens() = default;

// Pooled objects come back with old values, so every setting is reset here. The owner handle and
// the three functions are not, because release has already cleared them. The pool holds pointers,
// so its growth never moves a Tween.
Tween& Tweens::acquireTween() {
    Tween* t;
    if (!freeTweens_.empty()) {
        t = freeTweens_.back();
        freeTweens_.pop_back();
    } else {
        tweenPool_.push_back(std::unique_ptr<Tween>(new Tween()));
        t = tweenPool_.back().get();
    }
    t->kind_ = Tween::Kind::Move;
    t->ease_ = Ease::OutQuad;
    t->loopType_ = LoopType::Restart;
    t->unscaled_ = false;
    t->hasOwner_ = false;
    t->started_ = false;
    t->finished_ = false;
    t->inUse_ = true;
    t->loops_ = 1;
    t->numJumps_ = 1;
    t->duration_ = 0;
    t->delay_ = 0;
    t->jumpPower_ = 0;
    t->rotateDelta_ = 0;
    t->from_ = {};
    t->to_ = {};
    t->elapsed_ = 0;
    t->createdFrame_ = world_->clock().frame();
    t->ownerKey_ = nullptr;
    t->sequence_ = nullptr;
    // Entries are added at the back, which is what makes the update order the creation order.
    running_.push_back({t, nullptr});
    return *t;
}

Tween& Tweens::make(Tween::Kind kind, Node& node, Vec3 to, float duration) {
    Tween& t = acquireTween();
    t.kind_ = kind;
    t.to_ = to;
    t.duration_ = duration > 0 ? duration : 0;
    t.hasOwner_ = true;
    t.ownerKey_ = &node;
    t.owner_ = node.handle();
    return t;
}

Tween& Tweens::move(Node& node, Vec3 worldTarget, float duration) {
    return make(Tween::Kind::Move, node, worldTarget, duration);
}

Tween& Tweens::moveX(Node& node, float worldX, float duration) {
    // Single-value kinds carry their target in x of to_; the zeros are never written to the node.
    return make(Tween::Kind::MoveX, node, {worldX, 0, 0}, duration);
}

Tween& Tweens::scale(Node& node, float uniform, float duration) {
    return make(Tween::Kind::Scale, node, {uniform, uniform, uniform}, duration);
}

Tween& Tweens::scaleX(Node& node, float x, float duration) {
    return make(Tween::Kind::ScaleX, node, {x, 0, 0}, duration);
}

Tween& Tweens::scale(Node& node, Vec3 target, float duration) {
    return make(Tween::Kind::Scale, node, target, duration);
}

Tween& Tweens::rotateZ(Node& node, float degrees, float duration) {
    return make(Tween::Kind::RotateZ, node, {degrees, 0, 0}, duration);
}

Tween& Tweens::jump(Node& node, Vec3 worldTarget, float jumpPower, int numJumps, float duration) {
    Tween& t = make(Tween::Kind::Jump, node, worldTarget, duration);
    t.jumpPower_ = jumpPower;
    t.numJumps_ = numJumps > 1 ? numJumps : 1;
    return t;
}

Tween& Tweens::floatTo(Handle<Node> owner, std::function<float()> get, std::function<void(float)> set, float target,
                       float duration) {
    Tween& t = acquireTween();
    t.kind_ = Tween::Kind::Float;
    t.to_ = {target, 0, 0};
    t.duration_ = duration > 0 ? duration : 0;
    // A handle to a node that is already gone still counts as an owner: the tween dies.
    t.hasOwner_ = owner || owner.expired();
    t.ownerKey_ = owner.get();
    t.owner_ = std::move(owner);
    t.get_ = std::move(get);
    t.set_ = std::move(set);
    return t;
}

Sequence& Tweens::sequence(Node& owner) {
    Sequence* s;
    if (!freeSequences_.empty()) {
        s = freeSequences_.back();
        freeSequences_.pop_back();
    } else {
        sequencePool_.push_back(std::unique_ptr<Sequence>(new Sequence()));
        s = sequencePool_.back().get();
    }
    s->unscaled_ = false;
    s->finished_ = false;
    s->inUse_ = true;
    s->end_ = 0;
    s->elapsed_ = 0;
    s->doneCount_ = 0;
    s->createdFrame_ = world_->clock().frame();
    s->ownerKey_ = &owner;
    s->owner_ = owner.handle();
    running_.push_back({nullptr, s});
    return *s;
}

void Tweens::killAll(const Node& owner) {
    // Only flags are set, so this may be called from a callback in the middle of a pass. A killed
    // tween inside another node's sequence counts there as a finished step, and the rest of that
    // sequence plays on.
    for (const Item& it : running_) {
        if (it.tween) {
            if (!it.tween->sequence_ && it.tween->ownerKey_ == &owner) it.tween->kill();
            continue;
        }
        Sequence& s = *it.sequence;
        if (s.ownerKey_ == &owner) {
            s.kill();
            continue;
        }
        for (auto& step : s.steps_)
            if (step.tween && step.tween->ownerKey_ == &owner) step.tween->kill();
    }
}

size_t Tweens::activeCount() const {
    size_t n = 0;
    for (const Item& it : running_) {
        if (it.tween) n += (!it.tween->sequence_ && it.tween->isActive()) ? 1 : 0;
        else n += it.sequence->isActive() ? 1 : 0;
    }
    return n;
}

Tweens::Drive Tweens::drive(Tween& t, double localTime, bool moved) {
    using Kind = Tween::Kind;
    // Every kind but Float moves a node: without one (gone, or never given) the tween is over.
    const Kind kind = t.kind_;
    Node* node = t.hasOwner_ ? t.owner_.get() : nullptr;
    if (!node && (t.hasOwner_ || kind != Kind::Float)) {
        t.finished_ = true;
        return Drive::Dead;
    }
    t.elapsed_ = localTime;
    double time = localTime - t.delay_;
    // Still in the delay. The start value has not been read yet, so changes made to the property
    // meanwhile are respected.
    if (time + kEps < 0) return Drive::Running;

    if (!t.started_) {
        t.started_ = true;
        // Forces the first value to be written even when this frame's time step is zero.
        moved = true;
        switch (kind) {
            case Kind::Move:
            case Kind::MoveX:
            case Kind::Jump: t.from_ = node->position(); break;
            case Kind::Scale:
            case Kind::ScaleX: t.from_ = node->localScale(); break;
            case Kind::RotateZ: {
                t.from_ = {node->localRotation(), 0, 0};
                // Going from 350 to 10 degrees gives -340, which becomes +20, so the node turns 20
                // degrees forward instead of 340 back. A difference of exactly 180 keeps its sign.
                float delta = std::fmod(t.to_.x - t.from_.x, 360.0f);
                if (delta > 180.0f) delta -= 360.0f;
                else if (delta < -180.0f) delta += 360.0f;
                t.rotateDelta_ = delta;
                break;
            }
            case Kind::Float: t.from_ = {t.get_ ? t.get_() : 0.0f, 0, 0}; break;
        }
    }

    // A zero duration makes the total zero, so such a tween completes on its first drive after the
    // delay and never reaches the division by duration below.
    const double total = static_cast<double>(t.duration_) * t.loops_;
    if (time + kEps >= total) {
        // Snap to the exact end value; an even number of yoyo legs ends where it began.
        const bool backAtStart = t.loopType_ == LoopType::Yoyo && t.loops_ % 2 == 0;
        const Vec3 v = backAtStart ? t.from_ : t.to_;
        switch (kind) {
            case Kind::Move:
            case Kind::Jump: node->setPosition(v); break;
            case Kind::MoveX: {
                Vec3 p = node->position();
                p.x = v.x;
                node->setPosition(p);
                break;
            }
            case Kind::Scale: node->setLocalScale(v); break;
            case Kind::ScaleX: {
                Vec3 s = node->localScale();
                s.x = v.x;
                node->setLocalScale(s);
                break;
            }
            case Kind::RotateZ: node->setLocalRotation(v.x); break;
            case Kind::Float:
                if (t.set_) t.set_(v.x);
                break;
        }
        t.finished_ = true;
        return Drive::Completed;
    }
    if (!moved) return Drive::Running;  // paused: the property already holds this value

    // Position in legs; total > 0 here, so the duration is too.
    const double legs = time > 0 ? time / t.duration_ : 0.0;
    int leg = static_cast<int>(legs);
    // Should the division round up to the loop count, the last leg is kept and legT comes out near
    // 1 instead of wrapping back to 0.
    if (leg >= t.loops_) leg = t.loops_ - 1;
    float legT = static_cast<float>(legs - leg);
    // With a duration of 1 and two yoyo loops, time 1.25 is leg 1 at 0.25, flipped to 0.75.
    // Flipping before the ease makes the way back retrace the way out.
    if (t.loopType_ == LoopType::Yoyo && leg % 2 == 1) legT = 1.0f - legT;
    const float e = easeAt(t.ease_, legT);

    switch (kind) {
        case Kind::Move: node->setPosition(lerp(t.from_, t.to_, e)); break;
        case Kind::MoveX: {
            Vec3 p = node->position();
            p.x = lerp(t.from_.x, t.to_.x, e);
            node->setPosition(p);
            break;
        }
        case Kind::Scale: node->setLocalScale(lerp(t.from_, t.to_, e)); break;
        case Kind::ScaleX: {
            Vec3 s = node->localScale();
            s.x = lerp(t.from_.x, t.to_.x, e);
            node->setLocalScale(s);
            break;
        }
        // Works from the signed delta, so the angle may leave the usual range on the way: 350 with
        // a delta of 20 passes 360 at the halfway value. The final step then sets the exact
        // target, 10.
        case Kind::RotateZ: node->setLocalRotation(t.from_.x + t.rotateDelta_ * e); break;
        case Kind::Jump: {
            Vec3 p = lerp(t.from_, t.to_, e);
            // Hops are timed evenly whatever the ease of the path.
            const float phase = legT * static_cast<float>(t.numJumps_);
            const float s = phase - std::floor(phase);
            // The parabola is 0 at both ends of a hop and jumpPower in its middle. With two jumps,
            // legT 0.25 gives phase 0.5 and the full height; legT 0.5 gives s = 0, back on the
            // path.
            p.y += 4.0f * t.jumpPower_ * s * (1.0f - s);
            node->setPosition(p);
            break;
        }
        case Kind::Float:
            if (t.set_) t.set_(lerp(t.from_.x, t.to_.x, e));
            break;
    }
    return Drive::Running;
}

void Tweens::finishCallback(std::function<void()>& call) {
    // Moved out first: a sequence's call may add steps and move the one it came from.
    std::function<void()> run = std::move(call);
    // A moved-from function has an unspecified state, so it is emptied explicitly; this way a
    // callback cannot run twice.
    call = nullptr;
    if (run) run();
}

void Tweens::advanceSequence(Sequence& s, double dt) {
    if (!s.owner_) {
        s.kill();
        return;
    }
    s.elapsed_ += dt;
    const double now = s.elapsed_;
    // Index loop: callbacks may add steps to this very sequence.
    for (size_t i = 0; i < s.steps_.size(); ++i) {
        Sequence::Step& step = s.steps_[i];
        if (step.done) continue;
        // Steps are sorted by time, so no later one can be due either.
        if (now + kEps < step.at) break;
        if (!step.tween) {
            step.done = true;
            ++s.doneCount_;
            finishCallback(step.call);
        } else {
            Tween& t = *step.tween;
            // The tween gets its time since the step was due, not the frame time. A step at 1.5
            // reached at 1.52 starts 0.02 in, so lateness does not add up along the timeline.
            const Drive d = t.finished_ ? Drive::Dead : drive(t, now - step.at, dt > 0);
            // A running tween does not hold up the steps after it, which is how overlapping tweens
            // play together.
            if (d == Drive::Running) continue;
            step.done = true;
            ++s.doneCount_;
            if (d == Drive::Completed) finishCallback(t.onComplete_);
        }
        if (s.finished_) return;  // killed by the call
        if (!s.owner_) {
            s.kill();
            return;
        }
    }
    // Both tests are needed: a trailing interval pushes end_ past the last step, and a step may
    // still be running when end_ arrives.
    if (s.doneCount_ == s.steps_.size() && now + kEps >= s.end_) {
        s.finished_ = true;
        finishCallback(s.onComplete_);
    }
}

void Tweens::advance(float scaledDelta, float unscaledDelta) {
    const uint64_t frame = world_->clock().frame();
    bool sweep = false;
    // Callbacks may add tweens; those wait for the next frame, so index up to the old count.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a callback that makes a tween can grow running_ and move its entries.
        const Item it = running_[i];
        if (it.tween) {
            Tween& t = *it.tween;
            if (t.finished_ || t.sequence_) {
                sweep = true;
                continue;
            }
            if (t.createdFrame_ >= frame) continue;
            const float dt = t.unscaled_ ? unscaledDelta : scaledDelta;
            // Elapsed time counts from creation and includes the delay, which drive subtracts.
            const Drive d = drive(t, t.elapsed_ + dt, dt > 0);
            if (d == Drive::Running) continue;
            sweep = true;
            if (d == Drive::Completed) finishCallback(t.onComplete_);
        } else {
            Sequence& s = *it.sequence;
            if (!s.finished_ && s.createdFrame_ < frame) advanceSequence(s, s.unscaled_ ? unscaledDelta : scaledDelta);
            sweep = sweep || s.finished_;
        }
    }
    // Anything killed after its turn in this pass is swept next frame; finished items are
    // skipped until then.
    if (sweep) sweepFinished();
}

void Tweens::sweepFinished() {
    // Releasing comes after the pass, so a tween held by a sequence is handed back
    // exactly once, with its sequence.
    std::erase_if(running_, [this](const Item& it) {
        if (it.tween) {
            if (it.tween->sequence_) return true;  // its sequence drives it from now on
            if (!it.tween->finished_) return false;
        } else if (!it.sequence->finished_) {
            return false;
        }
        // Only collected here. Releasing a sequence clears sequence_ on its tweens, so doing it
        // during the pass could make a held tween's own entry look like a free finished one and
        // put it in the pool twice.
        released_.push_back(it);
        return true;
    });
    for (const Item& it : released_) {
        if (it.tween) release(*it.tween);
        else release(*it.sequence);
    }
    released_.clear();
}

void Tweens::release(Tween& t) {
    // With these two flags set, isActive is false and Sequence::insert refuses the tween until the
    // pool hands it out again.
    t.inUse_ = false;
    t.finished_ = true;
    t.sequence_ = nullptr;
    t.owner_ = {};
    t.onComplete_ = nullptr;
    t.get_ = nullptr;
    t.set_ = nullptr;
    freeTweens_.push_back(&t);
}

void Tweens::release(Sequence& s) {
    // The steps are the sequence's link to its tweens, so the tweens go back to the pool before
    // the list is cleared.
    for (auto& step : s.steps_)
        if (step.tween) release(*step.tween);
    s.steps_.clear();
    s.inUse_ = false;
    s.finished_ = true;
    s.owner_ = {};
    s.onComplete_ = nullptr;
    freeSequences_.push_back(&s);
}

}  // namespace engine
