#include "frontends/web/web_game.hpp"

#include <algorithm>

#include "engine/platform.hpp"
#include "engine/prefs.hpp"

namespace corvane::Sumvale::Web {

namespace {

// The page's colour around the play area, as on the desktop.
constexpr engine::Color kBackdrop = engine::Color::hex(0x05061a);
constexpr float kLongestFrame = 0.1f;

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

WebGame::WebGame(Scene::GameOptions options, PageCalls& page)
    : page_(page),
      app_(std::move(options)),
      driver_(app_, [this](const std::string& line) { replies_.append(line).push_back('\n'); }),
      pointer_(app_.world().input(), fit_) {
    app_.world().platform().setUrlOpener(std::make_unique<PageUrlOpener>(page_));
    app_.world().platform().setVibrator([this](int milliseconds) { page_.vibrate(milliseconds); });
    silentAudio_.start(app_.world().audio());
    driver_.setFrameHook([this] {
        if (!audioRunning_) silentAudio_.advance(Driver::ScriptDriver::kFrameTime);
    });
    app_.start();
    savedPreferences_ = engine::PreferenceStore::Format(app_.world().prefs().all());
    savedRevision_ = app_.world().prefs().revision();
}

WebGame::~WebGame() { flush(); }

void WebGame::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    fit_.setWindowSize(width_, height_);
    app_.setScreenSize(fit_.width(), fit_.height());
    picture_.forget();
}

bool WebGame::frame(float seconds) {
    const float delta = std::clamp(seconds, 0.0f, kLongestFrame);
    app_.frame(delta);
    driver_.attachSoundObserver();
    if (!audioRunning_) silentAudio_.advance(delta);
    savePreferencesIfChanged();
    return paint();
}

bool WebGame::paint() {
    const engine::Affine2 m =
        engine::Affine2::translation({static_cast<float>(fit_.x()), static_cast<float>(fit_.y())}) *
        app_.world().camera().worldToScreenMatrix();
    const Frontend::PixelRect area{fit_.x(), fit_.y(), fit_.x() + fit_.width(), fit_.y() + fit_.height()};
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

// Runs every frame: the values are formatted only once a store says they changed.
void WebGame::savePreferencesIfChanged() {
    const engine::PreferenceStore& prefs = app_.world().prefs();
    if (prefs.revision() != savedRevision_) {
        savedRevision_ = prefs.revision();
        std::string text = engine::PreferenceStore::Format(prefs.all());
        if (text != savedPreferences_) {
            page_.savePreferences(text);
            savedPreferences_ = std::move(text);
        }
    }
    saveChildPreferencesIfChanged();
}

void WebGame::saveChildPreferencesIfChanged() {
    const engine::PreferenceStore& prefs = app_.playingChildPrefs();
    if (&prefs == &app_.world().prefs() || prefs.revision() == savedChildRevision_) return;
    savedChildRevision_ = prefs.revision();
    const std::string file = app_.playingChildPrefsFile();
    std::string text = engine::PreferenceStore::Format(prefs.all());
    std::string& saved = savedChildPreferences_[file];
    if (text == saved) return;
    page_.saveChildPreferences(file, text);
    saved = std::move(text);
}

}  // namespace corvane::Sumvale::Web
