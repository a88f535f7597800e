#pragma once
// The command line every frontend reads: the game's own options (seed, data directory, the
// platform, screen, product and device the game is told about, remote tuning) and a
// frontend's few of its own. Printing usage and choosing exit statuses stay with each
// frontend; this only says what the arguments asked for.
#include <functional>
#include <string>
#include <vector>

#include "scene/game_app.hpp"

namespace corvane::Sumvale::Frontend {

class GameOptionsParser {
public:
    // The largest screen side --screen WxH takes, in pixels.
    static constexpr int kLargestScreenSide = 16384;

    // An option only one frontend takes.
    struct Option {
        enum class Kind {
            Flag,   // no value
            Value,  // followed by its value
            Final,  // no value, and nothing after it is read (--version)
        };
        std::string name;
        Kind kind = Kind::Flag;
        // Takes the value ("" for a flag); false when the value is bad.
        std::function<bool(const std::string& value)> take;
    };

    struct Outcome {
        enum class Kind {
            Run,
            Help,       // --help or -h
            Final,      // a final option of the frontend's, named in `option`
            BadOption,  // `option` is unknown, or its value is missing
            BadValue,   // `option` was given a value it cannot take
        };
        Kind kind = Kind::Run;
        std::string option;
        std::vector<std::string> given;  // the options read, in order
        bool gave(const std::string& name) const;
    };

    // Reads argv[1..argc) into `game` and through the frontend's `own` options, stopping at
    // the first argument that ends the reading or cannot be taken.
    static Outcome Parse(int argc, const char* const* argv, Scene::GameOptions& game,
                         const std::vector<Option>& own = {});
};

}  // namespace corvane::Sumvale::Frontend
