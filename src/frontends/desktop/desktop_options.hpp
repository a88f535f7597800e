#pragma once
// The desktop game's command line.
#include <string>

#include "scene/game_app.hpp"

namespace corvane::Sumvale::Desktop {

struct DesktopOptions {
    enum class Action { Play, Help, Version, Error };

    Scene::GameOptions game;
    bool fullscreen = false;
    std::string scriptPath;  // empty: a person plays
    long long frames = -1;   // stop after this many frames; negative: run until closed
    std::string error;       // set with Action::Error

    static DesktopOptions::Action Parse(int argc, const char* const* argv, DesktopOptions& out);
    static const char* Usage();
};

}  // namespace corvane::Sumvale::Desktop
