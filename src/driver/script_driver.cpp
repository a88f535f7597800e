/*
 * Plays the game from lines of text. runLine guards runCommand, which splits a line, looks its
 * first word up in Commands() and then among the added extensions, and runs what it finds; the
 * actions feed pointer and key input to the world and step it through frame(). Replies and errors
 * leave through reply_, while log lines and sounds gather in bounded queues until a command takes
 * them. stop() only sets a flag: frame() then refuses to run, and runLine ends the run through
 * quit().
 */
#include "driver/script_driver.hpp"

#include <exception>
#include <istream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "driver/json_line.hpp"
#include "driver/state_json.hpp"
#include "engine/log.hpp"
#include "engine/main_thread_queue.hpp"
#include "engine/ui.hpp"
#include "gameplay/tap_targets.hpp"
#include "services/answer_records.hpp"
#include "services/services.hpp"
#include "ui/popups.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::Driver {

using Json = nlohmann::ordered_json;
using Core::GameManager;

namespace {

// Never yields an empty word, which runCommand relies on when it looks at words[0][0]. For the
// last word `end` is npos: substr then takes the rest, and the next search from npos finds nothing
// and ends the loop.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\n\v\f\r", at);
        if (at == std::string::npos) return words;
        const size_t end = line.find_first_of(" \t\n\v\f\r", at);
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// Where the first byte that breaks UTF-8 is, or npos. Overlong forms, UTF-16 surrogates
// and code points past U+10FFFF break it too, as they do for any strict reader.
size_t InvalidUtf8At(std::string_view text) {
    // A plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Only the second byte's range depends on the lead. After E0 a byte below A0 would be
            // an overlong form, and after ED one above 9F a surrogate.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0 a byte below 90 would be overlong, and after F4 one above 8F would pass
            // U+10FFFF.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // 80 to BF can only continue a character, C0 and C1 could only start overlong forms,
            // and F5 and up start nothing valid.
            return i;
        }
        // The length test comes first, so no byte past the end is read. The index returned is that
        // of the lead byte: "tap " followed by E2 82 and nothing more gives 4, which runCommand
        // reports as byte 5.
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return i;
        for (size_t k = 2; k < length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return i;
        i += length;
    }
    return std::string_view::npos;
}

// Depth first, a parent before its children. An inactive node hides its whole subtree, so click
// cannot find a button under it.
void CollectButtons(engine::Node& node, std::vector<engine::Button*>& out) {
    if (!node.activeSelf()) return;
    if (auto* b = node.getComponent<engine::Button>()) out.push_back(b);
    for (size_t i = 0; i < node.childCount(); ++i) CollectButtons(*node.child(i), out);
}

}  // namespace

// Names must match exactly, case included; `key` is left as it was when the name is unknown.
bool ScriptDriver::KeyNamed(const std::string& name, engine::Key& key) {
    static const std::map<std::string, engine::Key> kKeys = {
        {"0", engine::Key::Digit0},    {"1", engine::Key::Digit1},
        {"2", engine::Key::Digit2},    {"3", engine::Key::Digit3},
        {"4", engine::Key::Digit4},    {"5", engine::Key::Digit5},
        {"6", engine::Key::Digit6},    {"7", engine::Key::Digit7},
        {"8", engine::Key::Digit8},    {"9", engine::Key::Digit9},
        {"Enter", engine::Key::Enter}, {"Backspace", engine::Key::Backspace},
        {"Tab", engine::Key::Tab},     {"ShiftTab", engine::Key::ShiftTab},
        {"Up", engine::Key::Up},       {"Down", engine::Key::Down},
        {"Left", engine::Key::Left},   {"Right", engine::Key::Right},
        {"Space", engine::Key::Space}, {"Esc", engine::Key::Esc}};
    auto found = kKeys.find(name);
    if (found == kKeys.end()) return false;
    key = found->second;
    return true;
}

// Log lines not yet taken by `log`, newest kept. Background work logs too, so it is locked.
struct ScriptDriver::LogCapture {
    std::mutex mutex;
    std::deque<engine::LogLine> lines;

    void add(const engine::LogLine& line) {
        std::lock_guard lock(mutex);
        // Makes room before adding, so the count never passes kMaxKeptLogLines.
        if (lines.size() >= kMaxKeptLogLines) lines.pop_front();
        lines.push_back(line);
    }
    std::deque<engine::LogLine> take() {
        std::lock_guard lock(mutex);
        // Empties the queue under the same lock that add() takes, so a line logged meanwhile is
        // either in this batch or in the next, never lost between them.
        return std::exchange(lines, {});
    }
};

ScriptDriver::ScriptDriver(Scene::GameApp& app, ReplySink reply)
    : app_(app), reply_(std::move(reply)), logCapture_(std::make_shared<LogCapture>()) {
    // The sink holds its own share of the capture and not `this`, so a call still under way while
    // the driver is destroyed writes to a live buffer.
    logSink_ = app_.world().log().addSink([capture = logCapture_](const engine::LogLine& line) { capture->add(line); });
}

ScriptDriver::ScriptDriver(Scene::GameApp& app, std::ostream& out)
    // One write a reply: a long line and its end written apart cost two system calls where the
    // C library's buffer is small (the browser's build).
    : ScriptDriver(app, [&out](const std::string& line) { out << line + '\n'; }) {
    // Both lambdas keep a reference to `out`, which must outlive the driver. With the other
    // constructor flushReplies_ stays empty and runLine skips it.
    flushReplies_ = [&out] { out.flush(); };
}

ScriptDriver::~ScriptDriver() {
    app_.world().log().removeSink(logSink_);
    // The observer holds `this`, so it has to be taken off before the driver goes. The pointers
    // are tested one by one because the game's manager may already be gone.
    if (soundObserverAttached_ && GameManager::Instance && GameManager::Instance->soundManager &&
        GameManager::Instance->soundManager->audioSource)
        GameManager::Instance->soundManager->audioSource->onOneShot = nullptr;
}

// Steps the game by one fixed frame. A stop is looked for both before the waits and after the
// hook, so a stop raised in the hook keeps that very frame from running.
bool ScriptDriver::frame() {
    if (stopRequested_) return false;
    auto& world = app_.world();
    world.mainThread().waitIdle();
    // The answers of the last frame are in the records before the next one runs.
    if (auto* records = Utils::Services::Current().records) records->waitForWrites();
    if (frameHook_) frameHook_();
    // The hook is where a closed window or a signal is seen.
    if (stopRequested_) return false;
    app_.frame(kFrameTime);
    // Tried after each frame, since the sound player may only come up during one; once attached,
    // the call returns at once.
    attachSoundObserver();
    return true;
}

// A count of 0 runs nothing. With a count of 3 and a stop raised in the second frame's hook, one
// frame has run.
void ScriptDriver::frames(int count) {
    for (int i = 0; i < count; ++i)
        if (!frame()) return;
}

void ScriptDriver::attachSoundObserver() {
    if (soundObserverAttached_ || !GameManager::Instance || !GameManager::Instance->soundManager) return;
    auto* source = GameManager::Instance->soundManager->audioSource;
    if (!source) return;
    // The sound player sets the source's volume to the one asked for, then plays the clip.
    source->onOneShot = [this, source](const engine::AudioClip& clip, float volumeScale) {
        // The oldest sound makes way for the new one. The volume kept is the product of both
        // factors: a source at 0.5 and a scale of 0.5 give 0.25.
        if (sounds_.size() >= kMaxKeptSounds) sounds_.pop_front();
        sounds_.emplace_back(clip.name, source->volume() * volumeScale);
    };
    soundObserverAttached_ = true;
}

void ScriptDriver::pressAt(float x, float y) {
    auto& world = app_.world();
    // The screen position is kept for release(), so the pointer goes up at the same screen point
    // even if the camera moved in the frame between.
    lastPointer_ = world.camera().worldToScreen({x, y});
    world.input().pointerDown(lastPointer_);
    frame();
}

// Without an earlier press the pointer goes up at lastPointer_'s starting value.
void ScriptDriver::release() {
    app_.world().input().pointerUp(lastPointer_);
    frame();
}

// Takes two frames, one with the pointer down and one with it up. If the run is stopped before the
// first, the pointer is not released.
void ScriptDriver::tapAt(float x, float y) {
    pressAt(x, y);
    if (!stopRequested_) release();
}

// Takes the "popup/button" names that `state` prints. Only the first slash divides, so "a/b/c"
// means button "b/c" on popup "a". An error text comes back when nothing matches, and no frame has
// run then.
std::string ScriptDriver::click(const std::string& name) {
    auto* gm = GameManager::Instance;
    size_t slash = name.find('/');
    if (!gm || !gm->uiManager || slash == std::string::npos) return "no shown popup has the button " + name;
    std::string popupName = name.substr(0, slash), buttonName = name.substr(slash + 1);
    for (auto& [field, popup] : gm->uiManager->NamedPopups()) {
        if (popupName != field || !popup || !popup->IsShown()) continue;
        std::vector<engine::Button*> buttons;
        CollectButtons(popup->node(), buttons);
        for (auto* b : buttons) {
            if (b->node().name() != buttonName) continue;
            // The button is pressed through the pointer at its node's position, not called
            // directly. The empty reply therefore says that the tap was made, not that the button
            // took it; a disabled button is tapped as well.
            engine::Vec3 at = b->node().position();
            tapAt(at.x, at.y);
            // Returns at once because the tap's frames may have changed the popups, and the
            // collected pointers must not be used after that. Of several buttons with one name,
            // the first is tapped.
            return "";
        }
    }
    return "no shown popup has the button " + name;
}

// Finds the target by the number it shows and taps its position. Any number with a target will do,
// right or wrong; without one, no frame runs.
std::string ScriptDriver::answer(int number) {
    auto* gm = GameManager::Instance;
    engine::Node* target = gm && gm->levelManager ? GamePlay::TapTargetShowing(*gm->levelManager, number) : nullptr;
    if (!target) return "no tap target shows " + std::to_string(number);
    engine::Vec3 at = target->position();
    tapAt(at.x, at.y);
    return "";
}

void ScriptDriver::reject(const std::string& message) {
    // Stays set for the driver's whole life, so a frontend can ask at the end whether anything was
    // refused.
    anyRejected_ = true;
    reply_(JsonLine(Json{{"error", message}}));
}

void ScriptDriver::fail(const std::string& error) {
    if (!error.empty()) reject(error);
}

void ScriptDriver::pressKey(engine::Key key) {
    app_.world().input().keyPressed(key);
    frame();
}

std::deque<engine::LogLine> ScriptDriver::takeLogLines() { return logCapture_->take(); }

std::string ScriptDriver::stateJson() { return StateJson(app_.world()); }

std::string ScriptDriver::buttonBoxesJson() { return ButtonBoxesJson(); }

void ScriptDriver::quit() {
    // Saves before the flag is set: if the flush throws, quit_ is still false and a script can
    // send `quit` again.
    app_.flush();
    quit_ = true;
}

// Exceptions from a command become an error reply and the run goes on. If a stop was asked for
// before this line, the command is skipped, but the ending below still runs.
bool ScriptDriver::runLine(const std::string& raw) {
    if (quit_) return false;
    try {
        if (!stopRequested_) runCommand(raw);
    } catch (const std::exception& e) {
        reject(std::string("the command failed: ") + e.what());
    } catch (...) {
        reject("the command failed");
    }
    // A window closed or a signal came during the command's frames.
    if (stopRequested_ && !quit_) {
        try {
            quit();
        } catch (const std::exception& e) {
            // quit() threw before it could set the flag. Without this line a stopped run would go
            // on asking for commands.
            quit_ = true;
            reject(std::string("saving on the way out failed: ") + e.what());
        }
    }
    if (flushReplies_) flushReplies_();
    return !quit_;
}

void ScriptDriver::runCommand(const std::string& raw) {
    std::string line = raw;
    // Split would drop the '\r' anyway; taking it off here keeps it out of the line quoted in the
    // UTF-8 error.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = Split(line);
    // Blank lines and comments get no reply. This comes before the UTF-8 check, so a comment may
    // hold any bytes.
    if (words.empty() || words[0][0] == '#') return;
    if (size_t bad = InvalidUtf8At(line); bad != std::string::npos)
        return reject("the line is not UTF-8 (byte " + std::to_string(bad + 1) + "): " + line);
    const std::string& name = words[0];
    Args args;
    args.words.assign(words.begin() + 1, words.end());
    // The built-in table is searched first, so an extension added under a built-in name is not
    // reached.
    for (const Command& command : Commands()) {
        if (command.name != name) continue;
        // The reader both checks the words and fills `args`, so the action must not run unless it
        // returned true.
        if (!command.read(args)) return reject(command.usage);
        return command.run(*this, args);
    }
    // An extension gets its words unchecked and must judge them itself; a text it returns is
    // answered as an error.
    if (auto ext = extensions_.find(name); ext != extensions_.end()) return fail(ext->second(args.words));
    reject("unknown command " + name);
}

void ScriptDriver::runAll(std::istream& in) {
    for (std::string line; std::getline(in, line);)
        if (!runLine(line)) return;
    // Input that ends without `quit` still goes through it, so the flush is not missed.
    if (!quit_) runLine("quit");
}

}  // namespace corvane::Sumvale::Driver
