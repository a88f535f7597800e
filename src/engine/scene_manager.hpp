#pragma once
// Registered scenes, built now or in steps across frames. An asynchronous load creates a
// dormant scene and runs at most one build step per frame, off the main thread when the
// definition allows it. Building a dormant scene off-thread is safe only because a
// dormant scene runs no hook and is neither drawn, picked nor ticked: nothing on the main
// thread looks at its nodes until it is awakened. When every step is done (and
// activation is allowed) the scene awakens on the main thread: its creation hooks run in
// creation order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class Scene;

struct SceneDefinition {
    std::string name;
    int steps = 1;
    std::function<void(Scene&, int step)> build;
    bool offMainThread = false;
};

class AsyncLoad {
public:
    // stepsDone / steps x 0.9 while building, 0.9 once built and waiting for activation,
    // 1 when the scene is awake.
    float progress() const;
    bool isDone() const { return done_; }
    int stepsDone() const { return stepsDone_; }
    int steps() const { return steps_; }
    const std::string& sceneName() const { return sceneName_; }
    // While false a finished build waits at 0.9.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    int steps_ = 0;
    int stepsDone_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void registerScene(SceneDefinition definition);
    bool isRegistered(const std::string& name) const;

    // Builds every step on this thread and awakens the scene; it becomes the active scene
    // if there is none. An unknown name logs an error and gives an empty scene.
    Scene& loadNow(const std::string& name);
    // Adds the scene next to those loaded; see the frame-by-frame rules above. An unknown
    // name logs an error and gives nullptr.
    std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);
    // False when no awake scene has that name.
    bool setActiveScene(const std::string& name);
    bool loading() const { return !loads_.empty(); }

    // Frame loop: runs at most one build step, of the oldest load (loads go one after
    // another; a built load held by allowSceneActivation keeps the later ones waiting).
    void step();
    // Waits for a running background step; later loads are not advanced.
    void shutdown();

private:
    struct Load;
    const SceneDefinition* definition(const std::string& name) const;
    void advance(Load& load);
    void finish(Load& load);

    World* world_;
    std::vector<SceneDefinition> definitions_;
    std::vector<std::shared_ptr<Load>> loads_;
    bool shutDown_ = false;
};

}  // namespace engine
