#include "scene/game_app.hpp"

#include "core/game_base.hpp"
#include "core/game_manager.hpp"
#include "engine/platform.hpp"
#include "engine/prefs.hpp"
#include "engine/scene_manager.hpp"
#include "scene/game_scene.hpp"
#include "services/os/local_services.hpp"
#include "ui/fading.hpp"
#include "ui/way_back.hpp"

namespace corvane::Sumvale::Scene {

GameApp::GameApp(GameOptions options) : options_(std::move(options)), world_(std::make_unique<engine::World>()) {
    engine::World& w = *world_;
    w.random().reseed(options_.seed);
    auto& platform = w.platform();
    engine::RuntimePlatform runtime{};
    if (engine::Platform::ParseRuntimePlatform(options_.platform, runtime)) platform.setRuntimePlatform(runtime);
    platform.setProductName(options_.productName);
    if (!options_.deviceModel.empty()) platform.setDeviceModel(options_.deviceModel);
    if (!options_.operatingSystem.empty()) platform.setOperatingSystem(options_.operatingSystem);
    setScreenSize(options_.screenWidth, options_.screenHeight);
    std::string dir = options_.dataDirectory.empty() ? engine::PreferenceStore::defaultDirectory() : options_.dataDirectory;
    w.prefs().open(dir, &w.log());
    Core::GameBase::Bind(&w.prefs());
    services_ = std::make_unique<Utils::LocalServices>(w, Utils::LocalServices::Options{dir, options_.remoteConfigSource, {}});
    services_->install();
}

GameApp::~GameApp() {
    flush();
    // The game scene's objects go with the world; nothing may reach the store after that.
    world_.reset();
    services_.reset();
    Core::GameBase::Bind(nullptr);
    // The world goes without destroy hooks, so the two central instances are let go here:
    // a later game in the same process must never reach this one's objects.
    Core::GameManager::Instance = nullptr;
    UI::Fading::Instance = nullptr;
}

void GameApp::setScreenSize(int width, int height) {
    world_->platform().setScreenSize(width, height);
    world_->camera().setScreenSize(width, height);
}

bool GameApp::pressWayBack() { return UI::WayBack::Press(*world_); }

void GameApp::start() {
    RegisterGameScenes(*world_);
    world_->sceneManager().loadNow(kLoadingSceneName);
}

void GameApp::flush() {
    if (world_) world_->prefs().flush();
}

}  // namespace corvane::Sumvale::Scene
