/*
 * Turns command-line arguments into settings by looking each one up in a table whose entries carry
 * a callback that checks and stores the value. Parse builds the shared table around the caller's
 * GameOptions, tries it before the frontend's own options, and stops at the first argument that
 * ends the reading or fails. Values stored before that point stay stored, so the outcome's kind
 * has to be looked at before the settings are used.
 */
#include "frontends/common/game_options_parser.hpp"

#include <algorithm>

#include "engine/number_text.hpp"
#include "engine/platform.hpp"

namespace corvane::Sumvale::Frontend {

namespace {

using Option = GameOptionsParser::Option;

// "WxH", both sides whole numbers of pixels.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // Parsed into locals first, so a rejected size leaves the caller's width and height as they
    // were.
    int w = 0, h = 0;
    if (!engine::ParseWholeNumber(std::string_view(text).substr(0, x), w) ||
        !engine::ParseWholeNumber(std::string_view(text).substr(x + 1), h))
        return false;
    const int largest = GameOptionsParser::kLargestScreenSide;
    // Both ends count: 16384x1 passes, 0x100 and 16385x100 do not.
    if (w < 1 || h < 1 || w > largest || h > largest) return false;
    width = w;
    height = h;
    return true;
}

// The callbacks hold references into `game`, so the table must not outlive it.
std::vector<Option> GameOptionTable(Scene::GameOptions& game) {
    // Takes any text, the empty string included, and so never reports a bad value.
    auto text = [](std::string& into) {
        return [&into](const std::string& v) {
            into = v;
            return true;
        };
    };
    return {
        {"--seed", Option::Kind::Value,
         [&game](const std::string& v) { return engine::ParseWholeNumber(v, game.seed); }},
        // An empty directory would quietly mean the player's own saved progress.
        {"--data-dir", Option::Kind::Value,
         [&game](const std::string& v) {
             if (v.empty()) return false;
             game.dataDirectory = v;
             return true;
         }},
        {"--platform", Option::Kind::Value,
         [&game](const std::string& v) {
             // Parsed only to check the name; the game keeps the text itself.
             engine::RuntimePlatform known{};
             if (!engine::Platform::ParseRuntimePlatform(v, known)) return false;
             game.platform = v;
             return true;
         }},
        {"--screen", Option::Kind::Value,
         [&game](const std::string& v) { return ParseScreenSize(v, game.screenWidth, game.screenHeight); }},
        {"--remote-config", Option::Kind::Value, text(game.remoteConfigSource)},
        {"--product-name", Option::Kind::Value, text(game.productName)},
        {"--device-model", Option::Kind::Value, text(game.deviceModel)},
        {"--os", Option::Kind::Value, text(game.operatingSystem)},
        // The records' clock starts here (YYYY-MM-DDTHH:MM:SSZ) and moves on with the frames.
        // The language of this run only (en, es, fr, de, it, pt-BR, nl, pl, ar, zh-Hans, qps).
        {"--lang", Option::Kind::Value,
         [&game](const std::string& v) {
             if (!Scene::GameApp::IsLanguageCode(v)) return false;
             game.language = v;
             return true;
         }},
        {"--now", Option::Kind::Value,
         [&game](const std::string& v) { return Scene::GameApp::ParseClockStart(v, game.fixedClockStartMs); }},
    };
}

// The result points into `table`, which must stay alive and unchanged while it is used.
const Option* Find(const std::vector<Option>& table, const std::string& name) {
    for (const Option& option : table)
        if (option.name == name) return &option;
    return nullptr;
}

}  // namespace

// Holds only for options read to the end: one that stopped the reading is in `option`, not in
// `given`.
bool GameOptionsParser::Outcome::gave(const std::string& name) const {
    return std::find(given.begin(), given.end(), name) != given.end();
}

GameOptionsParser::Outcome GameOptionsParser::Parse(int argc, const char* const* argv, Scene::GameOptions& game,
                                                    const std::vector<Option>& own) {
    const std::vector<Option> shared = GameOptionTable(game);
    Outcome outcome;
    // Returns a copy of the outcome, with the options read so far still listed in `given`.
    auto end = [&outcome](Outcome::Kind kind, const std::string& arg) {
        outcome.kind = kind;
        outcome.option = arg;
        return outcome;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return end(Outcome::Kind::Help, arg);
        // The shared table is asked first, so a frontend's own option of the same name is never
        // reached.
        const Option* option = Find(shared, arg);
        if (!option) option = Find(own, arg);
        if (!option) return end(Outcome::Kind::BadOption, arg);
        switch (option->kind) {
            case Option::Kind::Final: return end(Outcome::Kind::Final, arg);
            case Option::Kind::Flag: option->take(""); break;
            case Option::Kind::Value:
                // The next argument is the value whatever it looks like: "--os --help" stores
                // "--help" as the operating system and prints no help.
                if (i + 1 >= argc) return end(Outcome::Kind::BadOption, arg);
                if (!option->take(argv[++i])) return end(Outcome::Kind::BadValue, arg);
                break;
        }
        // A repeated option is taken again and listed again; for the text options the last value
        // wins.
        outcome.given.push_back(arg);
    }
    return outcome;
}

}  // namespace corvane::Sumvale::Frontend
