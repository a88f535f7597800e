#pragma once
// The scripted driver: one command a line drives the real game without a person, and
// every command that prints answers with one JSON line. Used by the headless
// sumvale-sim and by the desktop game's --script.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "scene/game_app.hpp"

namespace corvane::Sumvale::Driver {

class ScriptDriver {
public:
    // Frames are fixed at 1/60 s of unscaled time.
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // Sounds and log lines a script has not taken yet are kept up to these counts; past
    // them the oldest go first, as with the analytics events (Utils::Services::kMaxKeptEvents).
    static constexpr std::size_t kMaxKeptSounds = 1000;
    static constexpr std::size_t kMaxKeptLogLines = 1000;
    // The longest `wait`, in seconds: a day.
    static constexpr double kLongestWait = 86400;
    using Extension = std::function<std::string(const std::vector<std::string>& args)>;

    // A command's words after its name, and what its reader took from them.
    struct Args {
        std::vector<std::string> words;
        long long number = 0;
        double decimal = 0;  // a number read exactly, for range checks
        float x = 0, y = 0;  // the same text as the game's floats
        engine::Key key{};
    };
    // One command of the language: a row of the table in commands.cpp.
    struct Command {
        std::string name;
        // False when the words do not fit; the reply is then `usage`, and no frame runs.
        std::function<bool(Args& args)> read;
        std::string usage;
        // What it does; a command that cannot be done calls driver.fail(why).
        std::function<void(ScriptDriver& driver, const Args& args)> run;
    };

    // Each reply is one line, handed over without its newline.
    using ReplySink = std::function<void(const std::string& line)>;
    ScriptDriver(Scene::GameApp& app, ReplySink reply);
    // Replies written to `out`, one a line, flushed after each command.
    ScriptDriver(Scene::GameApp& app, std::ostream& out);

    // The names `key` takes ("0"…"9", "Enter", "ShiftTab", …); the browser's keys use them too.
    static bool KeyNamed(const std::string& name, engine::Key& key);
    ~ScriptDriver();

    // Runs one line; false once `quit` has run (or the run was stopped). A line that cannot
    // be taken (not UTF-8, an unknown command, a malformed or out-of-range number) is answered
    // with one {"error": ...} line and runs no frame; a command that throws is answered the
    // same way. Either way the run goes on.
    bool runLine(const std::string& line);
    // Runs lines until `quit` or the end of the input.
    void runAll(std::istream& in);
    bool anyRejected() const { return anyRejected_; }
    // Extra commands of a frontend (the desktop's screenshot): returns an error text or "".
    void addCommand(const std::string& name, Extension handler) { extensions_[name] = std::move(handler); }
    // Runs before every frame the driver steps (the desktop presents and polls its window here).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    // Ends the run as `quit` does (the preferences are saved) once the frame under way is
    // over: the rest of a `step`, `wait` or `tap` is dropped and runLine returns false. For
    // a closed window or a signal; may be called from the frame hook.
    void stop() { stopRequested_ = true; }

    std::string stateJson();
    // Every button of a shown popup that takes presses, as a JSON array of {"name", "x0", "y0",
    // "x1", "y1"}: its name as in `buttons` and the world box a press on it lands in.
    std::string buttonBoxesJson();
    // From the first frame with a sound player on, `sounds` lists what it plays. The driver
    // calls it after each frame it steps; a frontend that steps frames itself (the browser's
    // animation frames) calls it after each of its own.
    void attachSoundObserver();

private:
    struct LogCapture;

    // Every command of the language (commands.cpp).
    static const std::vector<Command>& Commands();
    void runCommand(const std::string& line);
    // False when the run was stopped before this frame could run.
    bool frame();
    void frames(int count);
    void pressAt(float x, float y);
    void release();
    void tapAt(float x, float y);
    std::string click(const std::string& name);
    std::string answer(int number);
    void reject(const std::string& message);
    // Answers with `error` unless it is "".
    void fail(const std::string& error);
    void pressKey(engine::Key key);
    std::deque<engine::LogLine> takeLogLines();
    void quit();

    Scene::GameApp& app_;
    ReplySink reply_;
    std::function<void()> flushReplies_;
    bool anyRejected_ = false;
    bool quit_ = false;
    bool stopRequested_ = false;
    engine::Vec2 lastPointer_{};
    std::deque<std::pair<std::string, float>> sounds_;
    // Shared with the log sink, which a background thread may still hold for a moment.
    std::shared_ptr<LogCapture> logCapture_;
    engine::Log::SinkId logSink_ = 0;
    bool soundObserverAttached_ = false;
    std::map<std::string, Extension> extensions_;
    std::function<void()> frameHook_;
};

}  // namespace corvane::Sumvale::Driver
