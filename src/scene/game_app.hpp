#pragma once
// Starts the game in a World: platform settings, the preference store, the outside
// services, the two scenes. Both frontends (desktop and the headless driver) use it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/world.hpp"

namespace corvane::Sumvale::Utils {
class LocalServices;
}

namespace corvane::Sumvale::Scene {

struct GameOptions {
    uint64_t seed = 1;
    std::string dataDirectory;  // empty: the user's data directory
    std::string platform = "desktop";
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string remoteConfigSource;  // file path or http(s) URL; empty: none
    std::string productName = "Sumvale";
    std::string deviceModel;  // empty: the machine's
    std::string operatingSystem;
    bool recordOpenedUrls = true;  // the driver lists them; the desktop opens them for real
};

class GameApp {
public:
    explicit GameApp(GameOptions options);
    ~GameApp();

    engine::World& world() { return *world_; }
    const GameOptions& options() const { return options_; }
    // Loads the loading scene, which then loads the game scene in the background.
    void start();
    void frame(float unscaledDelta) { world_->runFrame(unscaledDelta); }
    void setScreenSize(int width, int height);
    // Esc or a phone's back key: taps the back button of the topmost popup over the next
    // two frames; false when there is no way back (home, an end screen, during a fade).
    bool pressWayBack();
    // Saves what is not saved yet, as a normal exit does.
    void flush();

private:
    GameOptions options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<Utils::LocalServices> services_;
};

}  // namespace corvane::Sumvale::Scene
