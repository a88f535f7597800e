#pragma once
// Starts the game in a World: platform settings, the preference store, the outside
// services, the two scenes. Both frontends (desktop and the headless driver) use it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.hpp"

namespace corvane::Sumvale::Utils {
class LocalServices;
}

namespace corvane::Sumvale::Scene {

struct GameOptions {
    uint64_t seed = 1;
    // The parent gate's own generator. Unset: a stream of its own drawn from `seed`, so a
    // scripted run repeats; a person's game sets it from the system's randomness.
    std::optional<uint64_t> gateSeed;
    std::string dataDirectory;  // empty: the user's data directory
    std::string platform = "desktop";
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string remoteConfigSource;  // file path or http(s) URL; empty: none
    std::string productName = "Sumvale";
    std::string deviceModel;  // empty: the machine's
    std::string operatingSystem;
    bool recordOpenedUrls = true;  // the driver lists them; the desktop opens them for real
    // The records' clock: below 0 the system's time, else this instant (UTC ms) plus the
    // frames' unscaled time, so a scripted run's records repeat.
    int64_t fixedClockStartMs = -1;
    // The language of this run ("de", "pt-BR", "qps"), never saved; empty: the child's saved
    // choice, else the system's.
    std::string language;
    // The system's language names, most wanted first ("de_DE.UTF-8", "pt-BR"); none for a
    // scripted run, which never follows the system.
    std::vector<std::string> systemLanguages;
};

class GameApp {
public:
    explicit GameApp(GameOptions options);
    ~GameApp();

    engine::World& world() { return *world_; }
    const GameOptions& options() const { return options_; }
    // Loads the loading scene, which then loads the game scene in the background.
    void start();
    void frame(float unscaledDelta) { world_->runFrame(unscaledDelta); }
    void setScreenSize(int width, int height);
    // A window of another shape shows the game's world this many pixels past the screen's
    // left, top, right and bottom edges (the sky and the ground go on there).
    void setWindowBeyond(int left, int top, int right, int bottom);
    // Esc or a phone's back key: taps the back button of the topmost popup over the next
    // two frames; false when there is no way back (home, an end screen, during a fade).
    bool pressWayBack();
    // Text typed on a keyboard ('\b' for Backspace, '\n' for Enter), for a child's name
    // being typed; false when nothing takes it.
    bool typeText(const std::string& text);
    // True while a child's name is being typed (a phone's frontend then shows its keyboard).
    bool wantsText() const;
    // A key a player pressed: while a name is typed, Backspace and Enter edit and keep it;
    // otherwise it goes to the game's keys for the next frame.
    void pressKey(engine::Key key);
    // Saves what is not saved yet, as a normal exit does.
    void flush();

    // The preferences of the child playing (the first child's are the world's), and their
    // file under the data directory: "prefs.txt", or "children/N/prefs.txt".
    const engine::PreferenceStore& playingChildPrefs() const;
    engine::PreferenceStore& playingChildPrefs();
    std::string playingChildPrefsFile() const;
    // Values the game set in the file of a child who is not playing (a new child's language,
    // a setting the parents' corner changed for the child it shows), with that file as
    // playingChildPrefsFile names it: for a frontend that keeps the files elsewhere too.
    using RestingPrefsWritten = std::function<void(const std::string& file, const std::map<std::string, int>& values)>;
    void onRestingPrefsWritten(RestingPrefsWritten written);
    // A problem with keeping the saved progress that the frontend met (a browser's storage
    // refusing it): the home screen's note for grown-ups tells it, as it tells the store's.
    void reportSavedProgressProblem(const std::string& problem);

    // A language code --lang takes: the ten languages' and "qps".
    static bool IsLanguageCode(const std::string& code);
    // The code of the language the texts are in now ("en", "ar", "zh-Hans", "qps").
    static std::string LanguageInUse();
    // YYYY-MM-DDTHH:MM:SSZ as UTC milliseconds; false for anything else.
    static bool ParseClockStart(const std::string& text, int64_t& ms);
    // Outside the game, with no window: every child's records as CSV, or the child playing's
    // report as one HTML page, written to `file` (the report: the data directory's
    // report.html when empty). `message` says where it went, or what went wrong.
    static bool ExportCsv(const GameOptions& options, const std::string& file, std::string& message);
    static bool ExportReport(const GameOptions& options, const std::string& file, std::string& message);

private:
    GameOptions options_;
    engine::Random gateRandom_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<Utils::LocalServices> services_;
    // The preferences of the child playing when that is not the first child.
    class ChildPrefsFolders;
    std::unique_ptr<ChildPrefsFolders> childPrefs_;
};

}  // namespace corvane::Sumvale::Scene
