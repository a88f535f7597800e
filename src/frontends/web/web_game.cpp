/*
 * Runs the game inside a web page. The page calls in with sizes, frames, pointers, keys and
 * commands, and the game answers through PageCalls with painting, preference changes, language,
 * vibration and links. A frame advances the game, sends off changed preferences and then paints if
 * the picture differs. Commands go through the script driver instead, which runs frames without
 * painting.
 */
#include "frontends/web/web_game.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform.hpp"
#include "engine/prefs.hpp"

namespace corvane::Sumvale::Web {

namespace {

// The page's colour under the picture, as on the desktop.
constexpr engine::Color kBackdrop = engine::Color::hex(0x05061a);
// In seconds. After a long pause, the game moves on by at most this much instead of jumping.
constexpr float kLongestFrame = 0.1f;
const std::string kFirstChildFile = "prefs.txt";

// "prefs.txt" or "children/N/prefs.txt", N a child's number.
bool IsPreferencesFile(const std::string& file) {
    if (file == kFirstChildFile) return true;
    const std::string head = "children/", tail = "/prefs.txt";
    // The length check leaves at least one character for the number, so number[0] below exists.
    // "children/12/prefs.txt" has 21 characters, 19 of them head and tail, which leaves "12". As
    // nothing but digits pass, the name cannot lead to another directory.
    if (file.size() <= head.size() + tail.size() || file.compare(0, head.size(), head) != 0 ||
        file.compare(file.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string number = file.substr(head.size(), file.size() - head.size() - tail.size());
    return number.size() <= 9 && number[0] != '0' &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class PageUrlOpener : public engine::UrlOpener {
public:
    explicit PageUrlOpener(PageCalls& page) : page_(page) {}
    bool open(const std::string& url) override {
        if (!engine::DesktopUrlOpener::IsAllowedScheme(url)) return false;
        page_.openUrl(url);
        return true;
    }

private:
    PageCalls& page_;
};

}  // namespace

// The callbacks set up here hold this object or the page by reference, so the game must stay where
// it is and the page must outlive it. Replies are gathered line by line in replies_, which
// command() empties.
WebGame::WebGame(Scene::GameOptions options, PageCalls& page)
    : page_(page),
      app_(std::move(options)),
      driver_(app_, [this](const std::string& line) { replies_.append(line).push_back('\n'); }),
      pointer_(app_.world().input(), fit_) {
    app_.world().platform().setUrlOpener(std::make_unique<PageUrlOpener>(page_));
    app_.world().platform().setVibrator([this](int milliseconds) { page_.vibrate(milliseconds); });
    silentAudio_.start(app_.world().audio());
    driver_.setFrameHook([this] {
        // While the page's audio is not running, nothing else moves the voices on, so the silent
        // device does it for frames run by the driver. frame() does the same for its own.
        if (!audioRunning_) silentAudio_.advance(Driver::ScriptDriver::kFrameTime);
    });
    // A child who is not playing has no store here to hand over their changes; the page
    // keeps what was written to their file at once.
    app_.onRestingPrefsWritten([this](const std::string& file, const std::map<std::string, int>& values) {
        page_.savePreferences(file, nlohmann::json(values).dump());
    });
    app_.start();
    // What the store set up while it started came from the page or is a default.
    app_.world().prefs().takeChangedKeys();
    app_.playingChildPrefs().takeChangedKeys();
}

// Calls the page a last time, so the page must still exist here.
WebGame::~WebGame() { flush(); }

void WebGame::resize(int width, int height) {
    // At least one pixel each way, also when the page reports a canvas of size zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    fit_.setWindowSize(width_, height_);
    app_.setScreenSize(fit_.width(), fit_.height());
    app_.setWindowBeyond(fit_.x(), fit_.y(), fit_.beyondRight(), fit_.beyondBottom());
    picture_.forget();
}

bool WebGame::frame(float seconds) {
    // A negative time counts as none.
    const float delta = std::clamp(seconds, 0.0f, kLongestFrame);
    app_.frame(delta);
    driver_.attachSoundObserver();
    if (!audioRunning_) silentAudio_.advance(delta);
    savePreferencesIfChanged();
    tellLanguage();
    return paint();
}

void WebGame::tellLanguage() {
    std::string language = Scene::GameApp::LanguageInUse();
    if (language == toldLanguage_) return;
    toldLanguage_ = std::move(language);
    page_.language(toldLanguage_);
}

bool WebGame::paint() {
    // The camera's matrix leads to the play area, and the shift then moves that to its place on
    // the canvas. worldToCanvas() adds the same offset, so the two must change together.
    const engine::Affine2 m =
        engine::Affine2::translation({static_cast<float>(fit_.x()), static_cast<float>(fit_.y())}) *
        app_.world().camera().worldToScreenMatrix();
    // The game's sky and ground fill the canvas, beyond the play area too.
    const Frontend::PixelRect area{0, 0, width_, height_};
    if (!picture_.update(app_.world().drawList(), m, width_, height_)) return false;
    page_.paint(picture_, area, kBackdrop);
    return true;
}

void WebGame::pointer(PointerPhase phase, bool mouse, int id, engine::Vec2 canvas) {
    switch (phase) {
        case PointerPhase::Down: mouse ? pointer_.mouseDown(canvas) : pointer_.fingerDown(id, canvas); break;
        case PointerPhase::Move: mouse ? pointer_.mouseMove(canvas) : pointer_.fingerMove(id, canvas); break;
        case PointerPhase::Up: mouse ? pointer_.mouseUp(canvas) : pointer_.fingerUp(id, canvas); break;
    }
}

bool WebGame::wayBack() { return app_.pressWayBack(); }

bool WebGame::key(const std::string& name) {
    engine::Key key{};
    if (!Driver::ScriptDriver::KeyNamed(name, key)) return false;
    app_.pressKey(key);
    return true;
}

std::string WebGame::command(const std::string& line) {
    replies_.clear();
    driver_.runLine(line);
    savePreferencesIfChanged();
    picture_.forget();  // frames ran without painting
    // A moved-from string has no promised content, hence the second clear.
    std::string reply = std::move(replies_);
    replies_.clear();
    if (!reply.empty() && reply.back() == '\n') reply.pop_back();
    return reply;
}

std::string WebGame::state() { return driver_.stateJson(); }

engine::Vec2 WebGame::worldToCanvas(engine::Vec2 world) {
    const engine::Vec2 area = app_.world().camera().worldToScreen(world);
    return {area.x + static_cast<float>(fit_.x()), area.y + static_cast<float>(fit_.y())};
}

void WebGame::mixAudio(float* out, int frames, int sampleRate) { app_.world().audio().mix(out, frames, 2, sampleRate); }

bool WebGame::keepAwake() { return app_.world().platform().sleepTimeout() == engine::Platform::kNeverSleep; }

void WebGame::flush() {
    app_.flush();
    savePreferencesIfChanged();
}

// Runs every frame: only the keys the game changed go to the page.
void WebGame::savePreferencesIfChanged() {
    engine::PreferenceStore& first = app_.world().prefs();
    saveChanges(first, kFirstChildFile);
    engine::PreferenceStore& playing = app_.playingChildPrefs();
    // Before any change of child both can be the same store, which is then saved under the first
    // file alone.
    if (&playing != &first) saveChanges(playing, app_.playingChildPrefsFile());
}

void WebGame::saveChanges(engine::PreferenceStore& prefs, const std::string& file) {
    const std::set<std::string> keys = prefs.takeChangedKeys();
    if (keys.empty()) return;
    nlohmann::json changes = nlohmann::json::object();
    // A key that is gone is sent as null, which takePreferencesFromElsewhere() reads as a
    // deletion. Setting "a" to 5 and deleting "b" gives {"a":5,"b":null}.
    for (const std::string& key : keys) changes[key] = prefs.hasKey(key) ? nlohmann::json(prefs.getInt(key)) : nullptr;
    page_.savePreferences(file, changes.dump());
}

bool WebGame::takePreferencesFromElsewhere(const std::string& file, const std::string& changes) {
    // Parsing is told not to throw: broken text gives a discarded value, which is no object and is
    // turned down below.
    const nlohmann::json values = nlohmann::json::parse(changes, nullptr, false);
    if (!values.is_object() || !IsPreferencesFile(file)) return false;
    savePreferencesIfChanged();  // this tab's own changes go first, as they came first
    engine::PreferenceStore* prefs = nullptr;
    std::unique_ptr<engine::PreferenceStore> resting;  // a child who is not playing: their file
    if (file == kFirstChildFile) {
        prefs = &app_.world().prefs();
    } else if (file == app_.playingChildPrefsFile()) {
        prefs = &app_.playingChildPrefs();
    } else {
        resting = std::make_unique<engine::PreferenceStore>();
        // The store is opened by directory, so the file name is cut off: "children/3/prefs.txt"
        // opens "children/3" under the data directory.
        resting->open(app_.options().dataDirectory + "/" + file.substr(0, file.rfind('/')));
        prefs = resting.get();
    }
    for (const auto& [key, value] : values.items()) {
        if (!engine::PreferenceStore::IsValidKey(key)) continue;
        // The two reads must agree, so a number too big for an int is skipped: 3000000000 would
        // come out as -1294967296. Other types are passed over as well, without failing the call.
        if (value.is_null()) prefs->deleteKey(key);
        else if (value.is_number_integer() && value.get<int64_t>() == value.get<int>())
            prefs->setInt(key, value.get<int>());
    }
    // These values came from the page, so their keys are dropped here; otherwise the next save
    // would send them back as this tab's own changes.
    prefs->takeChangedKeys();
    return true;
}

}  // namespace corvane::Sumvale::Web
