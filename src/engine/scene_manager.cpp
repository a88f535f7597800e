/*
 * Keeps scene definitions by name and turns them into live scenes, in one call or across frames.
 * Both routes create a dormant scene, run its build steps in order and then awaken it.
 * Asynchronous loads wait in a list, and each call to step() works on the front one: it starts at
 * most one build step, then finishes the load if all steps are counted, none is running and
 * activation is allowed.
 */
#include "engine/scene_manager.hpp"

#include <algorithm>

#include "engine/main_thread_queue.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace engine {

float AsyncLoad::progress() const {
    if (done_) return 1.0f;
    // Also covers a load of zero steps, which would otherwise divide by zero. With 2 of 4 steps
    // done the line below gives 0.5 x 0.9 = 0.45.
    if (steps_ <= 0 || stepsDone_ >= steps_) return 0.9f;
    return static_cast<float>(stepsDone_) / static_cast<float>(steps_) * 0.9f;
}

struct SceneManager::Load {
    std::shared_ptr<AsyncLoad> handle;
    SceneDefinition definition;
    Scene* scene = nullptr;
    int nextStep = 0;
    bool running = false;
};

SceneManager::SceneManager(World& world) : world_(&world) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(SceneDefinition definition) {
    auto same = [&](const SceneDefinition& d) { return d.name == definition.name; };
    auto it = std::find_if(definitions_.begin(), definitions_.end(), same);
    if (it != definitions_.end()) *it = std::move(definition);
    else definitions_.push_back(std::move(definition));
}

bool SceneManager::isRegistered(const std::string& name) const { return definition(name) != nullptr; }

const SceneDefinition* SceneManager::definition(const std::string& name) const {
    for (auto& d : definitions_)
        if (d.name == name) return &d;
    return nullptr;
}

Scene& SceneManager::loadNow(const std::string& name) {
    const SceneDefinition* def = definition(name);
    if (!def) world_->log().error("unknown scene " + name);
    Scene& scene = world_->createScene(name, true);
    if (def && def->build)
        for (int i = 0; i < def->steps; ++i) def->build(scene, i);
    scene.awaken();
    return scene;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
    const SceneDefinition* def = definition(name);
    if (!def) {
        world_->log().error("unknown scene " + name);
        return nullptr;
    }
    Scene* previousActive = world_->activeScene();
    auto load = std::make_shared<Load>();
    // A copy, so registering the same name again during the load does not change the steps being
    // run.
    load->definition = *def;
    load->handle = std::make_shared<AsyncLoad>();
    load->handle->sceneName_ = name;
    load->handle->steps_ = std::max(def->steps, 0);
    load->scene = &world_->createScene(name, true);
    // A scene still being built is never the active one.
    if (!previousActive) world_->setActiveScene(nullptr);
    loads_.push_back(std::move(load));
    return loads_.back()->handle;
}

bool SceneManager::setActiveScene(const std::string& name) {
    // Searches from the highest index down, so of several awake scenes sharing a name the last one
    // wins.
    for (size_t i = world_->sceneCount(); i-- > 0;) {
        Scene* s = world_->sceneAt(i);
        if (s->name() == name && !s->dormant()) {
            world_->setActiveScene(s);
            return true;
        }
    }
    return false;
}

void SceneManager::step() {
    if (loads_.empty() || shutDown_) return;
    Load& load = *loads_.front();
    advance(load);
    AsyncLoad& handle = *load.handle;
    // Tested right after advance, so a last step built on this thread finishes the load in the
    // same call.
    if (!load.running && handle.stepsDone_ >= handle.steps_ && handle.allowSceneActivation) {
        finish(load);
        // Hooks run by finish may start further loads; those are appended, so the front entry is
        // still this one.
        loads_.erase(loads_.begin());
    }
}

void SceneManager::advance(Load& load) {
    if (load.running || load.nextStep >= load.handle->steps_) return;
    const int index = load.nextStep++;
    if (!load.definition.build) {
        ++load.handle->stepsDone_;
        return;
    }
    if (!load.definition.offMainThread) {
        load.definition.build(*load.scene, index);
        ++load.handle->stepsDone_;
        return;
    }
    load.running = true;
    // The task holds the load weakly: if the load is gone by the time it runs, it does nothing.
    // The build itself touches only the scene, and the returned task updates the counters.
    std::weak_ptr<Load> weak = loads_.front();
    auto build = load.definition.build;
    Scene* scene = load.scene;
    world_->mainThread().runInBackground([build, scene, index, weak]() -> MainThreadQueue::Task {
        build(*scene, index);
        return [weak] {
            if (auto l = weak.lock()) {
                l->running = false;
                ++l->handle->stepsDone_;
            }
        };
    });
}

void SceneManager::finish(Load& load) {
    // Hooks run before the load reports done. If one of them makes another scene active, the check
    // below leaves that choice alone.
    load.scene->awaken();
    load.handle->done_ = true;
    if (!world_->activeScene()) world_->setActiveScene(load.scene);
}

void SceneManager::shutdown() {
    // Set before waiting, so step() starts nothing more.
    shutDown_ = true;
    // A step running on a loading thread still writes into its scene.
    world_->mainThread().waitIdle();
}

}  // namespace engine
