#pragma once
// The scripted driver: one command a line drives the real game without a person, and
// every command that prints answers with one JSON line. Used by the headless
// sumvale-sim and by the desktop game's --script.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "scene/game_app.hpp"

namespace corvane::Sumvale::Driver {

class ScriptDriver {
public:
    // Frames are fixed at 1/60 s of unscaled time.
    static constexpr float kFrameTime = 1.0f / 60.0f;
    using Extension = std::function<std::string(const std::vector<std::string>& args)>;

    ScriptDriver(Scene::GameApp& app, std::ostream& out);
    ~ScriptDriver();

    // Runs one line; false once `quit` has run.
    bool runLine(const std::string& line);
    // Runs lines until `quit` or the end of the input.
    void runAll(std::istream& in);
    bool anyRejected() const { return anyRejected_; }
    // Extra commands of a frontend (the desktop's screenshot): returns an error text or "".
    void addCommand(const std::string& name, Extension handler) { extensions_[name] = std::move(handler); }
    // Runs before every frame the driver steps (the desktop presents here).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    std::string stateJson();

private:
    void frame();
    void frames(int count);
    void pressAt(float x, float y);
    void release();
    void tapAt(float x, float y);
    std::string click(const std::string& name);
    std::string answer(int number);
    void reject(const std::string& message);
    void attachSoundObserver();
    void quit();

    Scene::GameApp& app_;
    std::ostream& out_;
    bool anyRejected_ = false;
    bool quit_ = false;
    engine::Vec2 lastPointer_{};
    std::vector<std::pair<std::string, float>> sounds_;
    bool soundObserverAttached_ = false;
    std::map<std::string, Extension> extensions_;
    std::function<void()> frameHook_;
};

}  // namespace corvane::Sumvale::Driver
