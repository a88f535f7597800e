#pragma once
// The browser game: one GameApp driven by the page's animation frames, its picture handed
// to the page's canvas, its pointer from Pointer Events, its sound pulled by WebAudio, its
// preferences kept by the page (records-store.js) and handed over key by key as they
// change, so two tabs of the game never write back each other's stale values.
#include <memory>
#include <string>

#include "driver/script_driver.hpp"
#include "engine/audio.hpp"
#include "frontends/common/primary_pointer.hpp"
#include "frontends/common/screen_fit.hpp"
#include "frontends/web/canvas_picture.hpp"
#include "scene/game_app.hpp"

namespace corvane::Sumvale::Web {

// The page's side, implemented in the page's script.
struct PageCalls {
    virtual ~PageCalls() = default;
    // Paints the picture's rectangles: the backdrop, then the primitives inside `area`.
    virtual void paint(const CanvasPicture& picture, const Frontend::PixelRect& area, engine::Color backdrop) = 0;
    // The keys of one preferences file that changed, as a JSON object of key to new value
    // (null: deleted). `file` is "prefs.txt" (the first child's) or "children/N/prefs.txt".
    virtual void savePreferences(const std::string& file, const std::string& changes) = 0;
    // In a new tab: the feedback mail and the store pages.
    virtual void openUrl(const std::string& url) = 0;
    // A short buzz (navigator.vibrate); the game asks only while its vibration switch is on.
    virtual void vibrate(int milliseconds) = 0;
    // The language the texts are in ("ar", "zh-Hans"), at the start and whenever it changes:
    // the page fetches the faces of a script only for a language that needs them.
    virtual void language(const std::string& code) = 0;
};

class WebGame {
public:
    enum class PointerPhase { Down = 0, Move = 1, Up = 2 };

    WebGame(Scene::GameOptions options, PageCalls& page);
    ~WebGame();

    // The canvas's size in device pixels.
    void resize(int width, int height);
    // One frame, `seconds` after the last one; true when it changed the picture (the page asks
    // for frames only while the picture moves).
    bool frame(float seconds);
    // The next frame paints the whole picture (a face the page has just loaded redraws its texts).
    void repaint() { picture_.forget(); }
    void pointer(PointerPhase phase, bool mouse, int id, engine::Vec2 canvas);
    // The phone's back: the way back of the topmost popup.
    bool wayBack();
    // A key the page saw, by the driver's `key` names (Esc included: the keys' own way back).
    // False when the game takes no such key.
    bool key(const std::string& name);
    // Typed characters while a child's name is typed (the page's keyboard, a phone's own).
    bool typeText(const std::string& text) { return app_.typeText(text); }
    bool wantsText() const { return app_.wantsText(); }
    // One driver line between frames, and its reply ("" for commands that print nothing).
    std::string command(const std::string& line);
    std::string state();
    // A world point in canvas pixels.
    engine::Vec2 worldToCanvas(engine::Vec2 world);
    // The page's checks measure target sizes with these (ScriptDriver::buttonBoxesJson).
    std::string buttonBoxes() { return driver_.buttonBoxesJson(); }
    // WebAudio's pull: `frames` stereo frames, interleaved.
    void mixAudio(float* out, int frames, int sampleRate);
    // Until the page's audio runs (the first tap) and while it is hidden, the voices move on
    // with the frames, as with no sound card, so clips end on time.
    void setAudioRunning(bool running) { audioRunning_ = running; }
    // True while the game asks for the screen to stay on (a level is running).
    bool keepAwake();
    // The page is hidden or going away: save everything now.
    void flush();
    // Keys another tab of the game changed in one preferences file, in savePreferences's
    // form; they are not handed back. False when `file` or `changes` does not read.
    bool takePreferencesFromElsewhere(const std::string& file, const std::string& changes);
    // The page's storage failed to keep something: the grown-ups' note tells it.
    void reportStorageProblem(const std::string& problem) { app_.reportSavedProgressProblem(problem); }

private:
    void savePreferencesIfChanged();
    void saveChanges(engine::PreferenceStore& prefs, const std::string& file);
    bool paint();
    void tellLanguage();

    PageCalls& page_;
    Scene::GameApp app_;
    std::string replies_;  // of the command under way, a line each
    Driver::ScriptDriver driver_;
    Frontend::ScreenFit fit_;
    Frontend::PrimaryPointer pointer_;
    engine::NullAudioDevice silentAudio_;
    CanvasPicture picture_;
    int width_ = 1, height_ = 1;
    bool audioRunning_ = false;
    std::string toldLanguage_;  // the language the page last heard of
};

}  // namespace corvane::Sumvale::Web
