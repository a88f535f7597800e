#include "engine/world.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/draw_list.hpp"
#include "engine/main_thread_queue.hpp"
#include "engine/physics2d.hpp"
#include "engine/platform.hpp"
#include "engine/prefs.hpp"
#include "engine/scene_manager.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace engine {

Animator::Animator() { addRole(kRoleAnimator); }

void Animator::onCreated() {
    world().registerAnimator(*this);
    onAnimatorCreated();
}

// Each subsystem receives *this while the members declared after it are still unbuilt, so its
// constructor must not reach through the world to a later one.
World::World()
    : timers_(*this),
      tweens_(std::make_unique<Tweens>(*this)),
      physics_(std::make_unique<Physics2D>(*this)),
      ui_(std::make_unique<UiSystem>(*this)),
      audio_(std::make_unique<AudioMixer>()),
      prefs_(std::make_unique<PreferenceStore>()),
      platform_(std::make_unique<Platform>()),
      mainThread_(std::make_unique<MainThreadQueue>()),
      sceneManager_(std::make_unique<SceneManager>(*this)),
      drawList_(std::make_unique<DrawList>()) {}

World::~World() {
    tearingDown_ = true;
    // Background work may still post continuations; let it finish before anything goes.
    sceneManager_->shutdown();
    mainThread_->shutdown();
    // tweens() must not be called after this, so destructors run by scenes_.clear() below have to
    // stay away from it.
    tweens_.reset();
    // Scenes go without running destroy hooks: nothing of the game outlives the world.
    for (auto& scene : scenes_)
        for (size_t i = 0; i < scene->rootCount(); ++i) markDestroyed(*scene->root(i));
    scenes_.clear();
}

Scene& World::createScene(const std::string& name, bool dormant) {
    scenes_.push_back(std::make_unique<Scene>(*this, name, dormant));
    if (!activeScene_) activeScene_ = scenes_.back().get();
    return *scenes_.back();
}

Scene* World::scene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void World::registerComponent(Component& component) {
    if (component.registered_) return;
    component.registered_ = true;
    pendingSetUp_.push_back(component.handle());
    ticking_.push_back(component.handle());
}

void World::registerAnimator(Animator& animator) { animators_.push_back(animator.handle()); }

void World::requestDestroy(Node& node, float delay) {
    if (node.destroyed() || tearingDown_) return;
    node.destroyRequested_ = true;
    // The frame number lets runDestroys start the countdown one frame later. A zero delay is due
    // in this frame's destroy phase, if that has not run yet.
    pendingDestroys_.push_back({node.handle(), delay < 0 ? 0.0 : delay, clock_.frame()});
}

void World::runFrame(float unscaledDelta) {
    clock_.beginFrame(unscaledDelta);
    // Read once, so a time-scale change made in one phase does not alter the dt that later phases
    // get.
    const float dt = clock_.deltaTime();
    input_.beginFrame();
    mainThread_->runPending();
    sceneManager_->step();
    runSetUps();
    runTicks(dt);
    ui_->dispatchPointer();
    timers_.advance(dt);
    tweens_->advance(dt, clock_.unscaledDeltaTime());
    runAnimators(dt);
    physics_->step();
    runDestroys(dt);
    if (drawingEnabled_) buildDrawList();
}

void World::runSetUps() {
    // Set-ups may activate nodes whose components then wait here too; they are set up in
    // this same pass, still before their first tick.
    std::vector<Handle<Component>> waiting;
    // Indexed, with the size read anew each turn, because onSetUp can append to this vector and
    // move its storage.
    for (size_t i = 0; i < pendingSetUp_.size(); ++i) {
        Component* c = pendingSetUp_[i].get();
        if (!c) continue;
        if (c->setUp_) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(pendingSetUp_[i]);
            continue;
        }
        c->setUp_ = true;
        c->onSetUp();
    }
    pendingSetUp_.swap(waiting);
}

void World::runTicks(float dt) {
    // Components registered during the ticks lie past this count and start next frame, after their
    // set-up.
    const size_t count = ticking_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = ticking_[i].get();
        if (c && c->setUp_ && c->isActiveAndEnabled()) c->onFrame(dt);
    }
}

void World::runAnimators(float dt) {
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        auto* a = static_cast<Animator*>(animators_[i].get());
        if (a && a->isActiveAndEnabled()) a->animate(dt);
    }
}

void World::runDestroys(float dt) {
    const uint64_t frame = clock_.frame();
    // Handles, not pointers: destroying a parent frees its children, and a node may be
    // queued more than once, so each entry is looked up again just before it goes.
    std::vector<Handle<Node>> due;
    for (auto& p : pendingDestroys_) {
        // A delay of 0.05 requested in frame 10 with dt 0.02 leaves 0.03, 0.01, then -0.01, so the
        // node goes in frame 13. The small tolerance below keeps rounding from costing an extra
        // frame.
        if (p.requestedFrame < frame) p.remaining -= dt;
        if (p.remaining <= 1e-6 && p.node) due.push_back(p.node);
    }
    // A separate pass, since onDestroyed hooks may call requestDestroy and append to
    // pendingDestroys_; such requests wait for the next frame.
    for (const Handle<Node>& h : due)
        if (Node* alive = h.get(); alive && !alive->destroyed()) destroyNow(*alive);
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !p.node; });
    auto expired = [](const Handle<Component>& h) { return !h; };
    std::erase_if(ticking_, expired);
    std::erase_if(animators_, expired);
    std::erase_if(pendingSetUp_, expired);
}

void World::markDestroyed(Node& node) {
    node.token_->alive = false;
    for (auto& c : node.components_) c->token_->alive = false;
    for (auto& ch : node.children_) markDestroyed(*ch);
}

void World::destroyNow(Node& node) {
    // Destroy hooks run while everything in the subtree still reads as alive.
    std::vector<Node*> stack{&node};
    // Gathered in full before the first hook runs, so a hook that changes the tree cannot upset
    // the walk.
    std::vector<Component*> hooks;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->components_)
            if (c->created_) hooks.push_back(c.get());
        for (auto& ch : n->children_) stack.push_back(ch.get());
    }
    for (Component* c : hooks) c->onDestroyed();
    markDestroyed(node);
    // Taken out of its parent or scene first, so the tree no longer lists the node while its
    // destructors run.
    std::unique_ptr<Node> owned = node.parent_ ? node.parent_->detachChild(&node) : node.scene_->takeRoot(&node);
    owned.reset();
}

namespace {

// Depth first in scene order; a canvas group fades everything from its node down, and a
// fully faded subtree draws nothing.
// Calls `each` for every visual that would draw, in drawing order; false from `enter`
// skips a node and what lies below it.
template <typename Enter, typename Each, typename Leave>
void ForEachVisual(Node& node, const UiSystem& ui, Enter&& enter, Each&& each, Leave&& leave) {
    if (!node.activeSelf()) return;
    const CanvasGroup* group = ui.groupOn(node);
    if (group && group->alpha <= 0) return;
    enter(group);
    for (auto& c : node.components())
        if (c->hasRole(Component::kRoleVisual) && c->enabled() && c->created()) each(*static_cast<Visual*>(c.get()));
    for (size_t i = 0; i < node.childCount(); ++i) ForEachVisual(*node.child(i), ui, enter, each, leave);
    leave(group);
}

}  // namespace

void World::buildDrawList() {
    drawList_->clear();
    auto eachRoot = [&](auto&& enter, auto&& each, auto&& leave) {
        for (auto& scene : scenes_) {
            if (scene->dormant()) continue;
            for (size_t r = 0; r < scene->rootCount(); ++r) ForEachVisual(*scene->root(r), *ui_, enter, each, leave);
        }
    };
    // First the covers, so that what they hide is never drawn: on a menu over the field that
    // is most of the scene.
    int cover = INT_MIN;
    auto nothing = [](const CanvasGroup*) {};
    eachRoot(
        nothing,
        [&](Visual& v) {
            if (v.coversView) cover = std::max(cover, v.layer);
        },
        nothing);
    drawList_->coverBelow(cover);
    DrawList& list = *drawList_;
    eachRoot(
        [&](const CanvasGroup* group) {
            if (group) list.pushAlpha(group->alpha);
        },
        [&](Visual& v) {
            if (v.layer < cover) return;
            v.beforeDraw();
            v.draw(list);
        },
        [&](const CanvasGroup* group) {
            if (group) list.popAlpha();
        });
}

}  // namespace engine
