#pragma once
// The desktop game's command line: the options every frontend takes, and the window's and
// the script's own.
#include <string>

#include "scene/game_app.hpp"

namespace corvane::Sumvale::Desktop {

struct DesktopOptions {
    enum class Action { Play, Help, Version, Error, ExportCsv, Report };

    Scene::GameOptions game;  // the screen size is the window's play area at the start
    bool fullscreen = false;
    std::string scriptPath;       // empty: a person plays
    bool scriptRealtime = false;  // the script's frames paced at 60 a second of wall time
    long long frames = -1;        // stop after this many frames; negative: run until closed
    std::string error;            // set with Action::Error
    std::string exportPath;       // --export-csv FILE, --report [FILE] (empty: the data directory's)

    bool interactive() const { return scriptPath.empty(); }

    static DesktopOptions::Action Parse(int argc, const char* const* argv, DesktopOptions& out);
    static const char* Usage();
};

}  // namespace corvane::Sumvale::Desktop
