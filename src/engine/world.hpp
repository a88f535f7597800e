#pragma once
// The engine runtime: scenes, the frame clock and every subsystem, and the one place
// where the order of a frame is defined (see runFrame).
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/timers.hpp"

namespace engine {

class Tweens;
class Physics2D;
class UiSystem;
class AudioMixer;
class PreferenceStore;
class Platform;
class MainThreadQueue;
class SceneManager;
class DrawList;

// Base of components that the engine advances in the animators phase of a frame
// (skeleton and state animators).
class Animator : public Component {
public:
    ENGINE_COMPONENT(Animator, Component)
    Animator();
    void onCreated() final;
    virtual void onAnimatorCreated() {}
    virtual void animate(float deltaTime) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- scenes
    Scene& createScene(const std::string& name, bool dormant = false);
    Scene* scene(const std::string& name) const;
    size_t sceneCount() const { return scenes_.size(); }
    Scene* sceneAt(size_t i) const { return i < scenes_.size() ? scenes_[i].get() : nullptr; }
    Scene* activeScene() const { return activeScene_; }
    void setActiveScene(Scene* scene) { activeScene_ = scene; }

    // --- subsystems
    FrameClock& clock() { return clock_; }
    Random& random() { return random_; }
    Timers& timers() { return timers_; }
    Input& input() { return input_; }
    Camera& camera() { return camera_; }
    Log& log() { return log_; }
    Tweens& tweens() { return *tweens_; }
    Physics2D& physics() { return *physics_; }
    UiSystem& ui() { return *ui_; }
    AudioMixer& audio() { return *audio_; }
    PreferenceStore& prefs() { return *prefs_; }
    Platform& platform() { return *platform_; }
    MainThreadQueue& mainThread() { return *mainThread_; }
    SceneManager& sceneManager() { return *sceneManager_; }
    DrawList& drawList() { return *drawList_; }

    // One frame, in this order:
    //   1. input            latch the pointer events queued by the frontend
    //   2. main-thread queue continuations posted by background work
    //   3. scene loading    one step of an asynchronous scene load
    //   4. set-ups          components not yet set up, in creation order
    //   5. frame ticks      active components, in creation order
    //   6. UI pointer       press / release / click on the topmost UI element
    //   7. timers           repeating timed calls (game time)
    //   8. tweens           tweens and sequences, in creation order
    //   9. animators        skeleton and state animators
    //  10. physics          trigger-enter contacts
    //  11. destroys         delayed destroys that are due
    //  12. draw list        visuals emit their primitives (when drawing is on)
    // Presenting the draw list is the frontend's job.
    void runFrame(float unscaledDelta);
    // The draw phase can be skipped by headless runs that never look at the picture.
    void setDrawingEnabled(bool on) { drawingEnabled_ = on; }
    void buildDrawList();

    // --- lifetime (used by Node and Component)
    void requestDestroy(Node& node, float delay);
    void registerComponent(Component& component);
    void registerAnimator(Animator& animator);
    size_t liveComponentCount() const { return ticking_.size(); }
    size_t pendingDestroyCount() const { return pendingDestroys_.size(); }
    uint64_t nextCreationOrder() { return ++creationCounter_; }
    uint64_t nextNodeId() { return ++nodeCounter_; }

private:
    void runSetUps();
    void runTicks(float dt);
    void runAnimators(float dt);
    void runDestroys(float dt);
    void destroyNow(Node& node);
    void markDestroyed(Node& node);

    FrameClock clock_;
    Random random_;
    Timers timers_;
    Input input_;
    Camera camera_;
    Log log_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<MainThreadQueue> mainThread_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<DrawList> drawList_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;

    std::vector<Handle<Component>> pendingSetUp_;
    std::vector<Handle<Component>> ticking_;
    std::vector<Handle<Component>> animators_;
    struct PendingDestroy {
        Handle<Node> node;
        double remaining;
        uint64_t requestedFrame;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    bool drawingEnabled_ = true;
    bool tearingDown_ = false;
    // Scenes may be built on a loading thread, so these two are shared.
    std::atomic<uint64_t> creationCounter_{0};
    std::atomic<uint64_t> nodeCounter_{0};
};

}  // namespace engine
