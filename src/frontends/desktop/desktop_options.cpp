/*
 * Turns the command line into filled-in options and an Action that tells the caller what to do
 * next. Parse() goes through the arguments twice: its own loop lifts out the report and export
 * options, then the shared parser reads the rest together with the desktop's own options. Rules
 * that involve two options are checked only after the pass that reads them, so their order on the
 * command line does not matter. An interactive run finally gets its seeds and languages from the
 * system.
 */
#include "frontends/desktop/desktop_options.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/number_text.hpp"
#include "frontends/common/game_options_parser.hpp"
#include "frontends/common/system_seed.hpp"

namespace corvane::Sumvale::Desktop {

namespace {
// The system's languages as gettext reads them: LANGUAGE's list first, then the first of
// LC_ALL, LC_MESSAGES and LANG that is set.
std::vector<std::string> SystemLanguageNames() {
    // With LANGUAGE=de:fr and LANG=en_US.UTF-8 the result is de, fr, en_US.UTF-8. Names are passed
    // on as they stand, duplicates and encoding suffixes included, and the list is empty when
    // nothing is set.
    std::vector<std::string> names;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string rest = list;
        // The min() turns "no more colons" into the end of the string. For "de::fr" the pieces
        // start at 0, 3 and 4: de is kept, the empty one is skipped, fr is kept, and at = 7 passes
        // the size of 6 and ends the loop.
        for (size_t at = 0; at <= rest.size();) {
            const size_t end = std::min(rest.find(':', at), rest.size());
            if (end > at) names.push_back(rest.substr(at, end - at));
            at = end + 1;
        }
    }
    // An empty variable counts as unset, so the search moves on to the next one.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) {
            names.emplace_back(value);
            break;
        }
    return names;
}
}  // namespace

// The text is a string literal, so the caller must not free it. Its defaults are written by hand:
// 540x960 has to stay in step with the size Parse() sets.
const char* DesktopOptions::Usage() {
    return "usage: sumvale [--fullscreen] [--data-dir DIR] [--seed N] [--script FILE [--script-realtime]]\n"
           "               [--frames N] [--platform desktop|android|ios|web] [--screen WxH]\n"
           "               [--remote-config FILE-OR-URL] [--product-name S] [--device-model S] [--os S]\n"
           "               [--now YYYY-MM-DDTHH:MM:SSZ] [--lang CODE] [--help] [--version]\n"
           "       sumvale [--data-dir DIR] --report [FILE.html] | --export-csv FILE\n"
           "  --fullscreen       start fullscreen (F11 switches at any time)\n"
           "  --data-dir DIR     keep saved progress in DIR\n"
           "  --seed N           seed of the game's random numbers (default: a new one each launch,\n"
           "                     written to standard error as 'seed N'; 1 with --script)\n"
           "  --script FILE      play the driver commands in FILE, plus 'screenshot PATH', as fast as\n"
           "                     the machine draws; closing the window, SIGTERM or SIGINT ends it as\n"
           "                     'quit' does (progress saved; exit status 0, or 1 if a line was rejected)\n"
           "  --script-realtime  pace the script's frames at 60 a second of wall time, drawn and shown,\n"
           "                     so a script can stand in for a person (for measuring CPU use)\n"
           "  --frames N         quit after N frames\n"
           "  --platform P       the platform the game believes it runs on (default desktop)\n"
           "  --screen WxH       the screen the game is shown on: the window opens on a play area of\n"
           "                     that shape, W x H pixels where the display has room (default 540x960)\n"
           "  --remote-config S  take remote tuning values from a JSON file or an http(s) URL\n"
           "  --product-name S   the product name the game reports (default Sumvale)\n"
           "  --device-model S   the device model the game reports (default this machine's)\n"
           "  --os S             the operating system the game reports (default this machine's)\n"
           "  --now T            the records' clock starts at T (UTC) and moves with the frames\n"
           "  --lang CODE        this run's language, not saved: en es fr de it pt-BR nl pl ar zh-Hans\n"
           "                     (default: the child's choice, else the system's, else en; a script\n"
           "                     never follows the system's)\n"
           "  --report [FILE]    write the children's progress report as one HTML page (default\n"
           "                     report.html in the data directory), print where, and exit\n"
           "  --export-csv FILE  write every answer recorded as CSV (FILE - is standard output),\n"
           "                     print where, and exit\n"
           "Keys: Esc goes back, F11 toggles fullscreen.\n";
}

// Fills `out` as it reads, so after an Error it may hold part of the options; `out.error` then
// says why.
DesktopOptions::Action DesktopOptions::Parse(int argc, const char* const* argv, DesktopOptions& out) {
    using Frontend::GameOptionsParser;
    using Kind = GameOptionsParser::Option::Kind;
    // Set before any option is read, so that a value from the command line can replace them.
    out.game.screenWidth = 540;
    out.game.screenHeight = 960;
    out.game.recordOpenedUrls = false;
    // A handler returns whether it accepts the value; --fullscreen returns the true it has just
    // assigned. --frames refuses negative numbers, because a negative count is what the game loop
    // reads as no limit, while 0 is accepted and plays no frame.
    const std::vector<GameOptionsParser::Option> own = {
        {"--version", Kind::Final, nullptr},
        {"--fullscreen", Kind::Flag, [&out](const std::string&) { return out.fullscreen = true; }},
        {"--script", Kind::Value,
         [&out](const std::string& v) {
             // An empty path is how the rest of the program knows there is no script, so it cannot
             // be accepted as one.
             if (v.empty()) return false;
             out.scriptPath = v;
             return true;
         }},
        {"--script-realtime", Kind::Flag, [&out](const std::string&) { return out.scriptRealtime = true; }},
        {"--frames", Kind::Value,
         [&out](const std::string& v) { return engine::ParseWholeNumber(v, out.frames) && out.frames >= 0; }},
    };
    // --report takes a file only when one follows, so it is read here, before the rest.
    std::vector<const char*> rest{argc > 0 ? argv[0] : "sumvale"};
    // `rest` holds pointers into argv, not copies, and has a program name in its first slot even
    // when argc is 0.
    bool report = false, exportCsv = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--report") {
            report = true;
            // The rfind() at position 0 tests for a leading "--". `--report out.html` takes the
            // path and steps over it; `--report --lang de` leaves exportPath alone and lets --lang
            // go on to the shared parser.
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) out.exportPath = argv[++i];
        } else if (arg == "--export-csv") {
            exportCsv = true;
            // Here the file is required, and the next argument is taken whatever it starts with,
            // so "-" for standard output gets through.
            if (i + 1 >= argc || !*argv[i + 1]) {
                out.error = "--export-csv needs a FILE";
                return Action::Error;
            }
            out.exportPath = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    // Both options store their file in the same exportPath, so with both given one path could
    // overwrite the other.
    if (report && exportCsv) {
        out.error = "--report and --export-csv write one file each: give one of them";
        return Action::Error;
    }
    const GameOptionsParser::Outcome parsed =
        GameOptionsParser::Parse(static_cast<int>(rest.size()), rest.data(), out.game, own);
    // Help and version return before the report and export actions below, so `--report --help`
    // shows the help.
    switch (parsed.kind) {
        case GameOptionsParser::Outcome::Kind::Run: break;
        case GameOptionsParser::Outcome::Kind::Help: return Action::Help;
        // --version is the only Final entry in the table above, so the outcome needs no further
        // check. A second Final option would have to be told apart here.
        case GameOptionsParser::Outcome::Kind::Final: return Action::Version;
        case GameOptionsParser::Outcome::Kind::BadOption:
        case GameOptionsParser::Outcome::Kind::BadValue:
            out.error = "bad option or value: " + parsed.option;
            return Action::Error;
    }
    if (report) return Action::Report;
    if (exportCsv) return Action::ExportCsv;
    // Checked after parsing because --script may come later on the line than --script-realtime.
    // Reports and exports have already returned and skip this rule.
    if (out.scriptRealtime && out.scriptPath.empty()) {
        out.error = "--script-realtime paces a script: it needs --script FILE";
        return Action::Error;
    }
    // A person plays: each launch asks other questions unless a seed is asked for, and the
    // parent gate asks other questions each launch. A script keeps seed 1 and draws the
    // gate from its seed, so it repeats line for line.
    if (out.interactive()) {
        // Asks whether the option was given rather than comparing values, so `--seed 1` is kept as
        // a choice. The gate's seed is drawn anew even then: two launches with the same --seed
        // share the game's seed but not the gate's.
        if (!parsed.gave("--seed")) out.game.seed = Frontend::SystemGameSeed();
        out.game.gateSeed = Frontend::SystemSeed64();
        out.game.systemLanguages = SystemLanguageNames();
    }
    return Action::Play;
}

}  // namespace corvane::Sumvale::Desktop
