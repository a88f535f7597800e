#include "frontends/desktop/desktop_options.hpp"

#include "engine/number_text.hpp"

namespace corvane::Sumvale::Desktop {

const char* DesktopOptions::Usage() {
    return "usage: sumvale [--fullscreen] [--data-dir DIR] [--seed N] [--script FILE [--script-realtime]]\n"
           "               [--frames N] [--help] [--version]\n"
           "  --fullscreen       start fullscreen (F11 switches at any time)\n"
           "  --data-dir DIR     keep saved progress in DIR\n"
           "  --seed N           seed of the game's random numbers\n"
           "  --script FILE      play the driver commands in FILE, plus 'screenshot PATH', as fast as\n"
           "                     the machine draws; closing the window, SIGTERM or SIGINT ends it as\n"
           "                     'quit' does (progress saved; exit status 0, or 1 if a line was rejected)\n"
           "  --script-realtime  pace the script's frames at 60 a second of wall time, drawn and shown,\n"
           "                     so a script can stand in for a person (for measuring CPU use)\n"
           "  --frames N         quit after N frames\n"
           "Keys: Esc goes back, F11 toggles fullscreen.\n";
}

DesktopOptions::Action DesktopOptions::Parse(int argc, const char* const* argv, DesktopOptions& out) {
    out.game.screenWidth = 540;
    out.game.screenHeight = 960;
    out.game.recordOpenedUrls = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") return Action::Help;
        if (arg == "--version") return Action::Version;
        if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--data-dir" && value(v) && !v.empty()) {
            out.game.dataDirectory = v;
        } else if (arg == "--seed" && value(v) && engine::ParseWholeNumber(v, out.game.seed)) {
        } else if (arg == "--script" && value(v) && !v.empty()) {
            out.scriptPath = v;
        } else if (arg == "--script-realtime") {
            out.scriptRealtime = true;
        } else if (arg == "--frames" && value(v) && engine::ParseWholeNumber(v, out.frames) && out.frames >= 0) {
        } else {
            out.error = "bad option or value: " + arg;
            return Action::Error;
        }
    }
    if (out.scriptRealtime && out.scriptPath.empty()) {
        out.error = "--script-realtime paces a script: it needs --script FILE";
        return Action::Error;
    }
    return Action::Play;
}

}  // namespace corvane::Sumvale::Desktop
