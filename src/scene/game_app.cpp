#include "scene/game_app.hpp"

#include "core/game_base.hpp"
#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/texts.hpp"
#include "engine/platform.hpp"
#include "engine/prefs.hpp"
#include "engine/scene_manager.hpp"
#include "platform/child_folders.hpp"
#include "platform/local_services.hpp"
#include "platform/records_export.hpp"
#include "platform/wall_clocks.hpp"
#include "scene/game_scene.hpp"
#include "services/child_records.hpp"
#include "services/services.hpp"
#include "ui/catalogue_text.hpp"
#include "ui/fading.hpp"
#include "ui/language_choice.hpp"
#include "ui/popup_profiles.hpp"
#include "ui/ui_manager.hpp"
#include "ui/way_back.hpp"

namespace corvane::Sumvale::Scene {

namespace {

std::string DataDirectory(const GameOptions& options) {
    return options.dataDirectory.empty() ? engine::PreferenceStore::defaultDirectory() : options.dataDirectory;
}

// Where typed text goes: the children's picker, while a name is typed.
UI::PopupProfiles* Profiles() {
    UI::UiManager* ui = Core::Ui();
    return ui ? ui->popupProfiles : nullptr;
}

// The parent gate's seed when none is given: the game's seed moved onto a stream of its
// own (any fixed change of the seed puts the gate's state words far from the game's).
uint64_t GateSeedFor(uint64_t seed) { return seed ^ 0x6761746567617465ULL; }

}  // namespace

// The first child's preferences are the data directory's prefs.txt, as before there were
// children; child N's live in children/N/ (the folder is named by the number alone).
class GameApp::ChildPrefsFolders : public Utils::ChildPrefs {
public:
    ChildPrefsFolders(engine::World& world, std::string dataDirectory)
        : world_(world), dataDirectory_(std::move(dataDirectory)) {}

    void open(int child) override {
        if (engine::PreferenceStore* now = Core::GameBase::Store()) now->flush();
        if (child == 1) {
            Core::GameBase::Bind(&world_.prefs());
            store_.reset();
            storeChild_ = 0;
            UI::LanguageChoice::Apply(world_);
            return;
        }
        auto store = std::make_unique<engine::PreferenceStore>();
        store->open(Utils::ChildFolderIn(dataDirectory_, child), &world_.log());
        Core::GameBase::Bind(store.get());
        store_ = std::move(store);
        storeChild_ = child;
        UI::LanguageChoice::Apply(world_);
    }

    // A new child starts in the language in use.
    void start(int child) override {
        const int code = UI::LanguageChoice::CodeForNewChild();
        if (child == 1 || code == 0) return;
        writeResting(child, Core::GameBase::LANGUAGE, code);
    }

    void forget(int child) override { Utils::RemoveChildFolder(dataDirectory_, child); }

    std::map<std::string, int> peek(int child) const override {
        if (const engine::PreferenceStore* open = openStore(child)) return open->all();
        return engine::PreferenceStore::Peek(Utils::ChildFolderIn(dataDirectory_, child));
    }

    void set(int child, const std::string& key, int value) override {
        if (engine::PreferenceStore* open = openStore(child)) open->setInt(key, value);
        else writeResting(child, key, value);
    }

    void flush() {
        if (store_) store_->flush();
    }

    void onRestingWritten(RestingPrefsWritten written) { restingWritten_ = std::move(written); }

private:
    // The stores open now: the first child's is always open, the playing child's while they
    // play. A value for either goes through it, or its next save would undo the file's.
    engine::PreferenceStore* openStore(int child) const {
        if (child == 1) return &world_.prefs();
        return child == storeChild_ ? store_.get() : nullptr;
    }

    // A child who is not playing: their file is read afresh and saved with the one value
    // changed, so whatever else it holds stays.
    void writeResting(int child, const std::string& key, int value) {
        engine::PreferenceStore store;
        store.open(Utils::ChildFolderIn(dataDirectory_, child), &world_.log());
        store.setInt(key, value);
        store.flush();
        if (restingWritten_) restingWritten_(Utils::ChildFolder(child) + "/prefs.txt", {{key, value}});
    }

    engine::World& world_;
    std::string dataDirectory_;
    std::unique_ptr<engine::PreferenceStore> store_;
    int storeChild_ = 0;  // whose store_ is
    RestingPrefsWritten restingWritten_;
};

GameApp::GameApp(GameOptions options)
    : options_(std::move(options)),
      gateRandom_(options_.gateSeed.value_or(GateSeedFor(options_.seed))),
      world_(std::make_unique<engine::World>()) {
    engine::World& w = *world_;
    w.random().reseed(options_.seed);
    auto& platform = w.platform();
    engine::RuntimePlatform runtime{};
    if (engine::Platform::ParseRuntimePlatform(options_.platform, runtime)) platform.setRuntimePlatform(runtime);
    platform.setProductName(options_.productName);
    if (!options_.deviceModel.empty()) platform.setDeviceModel(options_.deviceModel);
    if (!options_.operatingSystem.empty()) platform.setOperatingSystem(options_.operatingSystem);
    setScreenSize(options_.screenWidth, options_.screenHeight);
    const std::string dir = DataDirectory(options_);
    w.prefs().open(dir, &w.log());
    Core::GameBase::Bind(&w.prefs());
    services_ = std::make_unique<Utils::LocalServices>(
        w, Utils::LocalServices::Options{dir, options_.remoteConfigSource, {}, options_.fixedClockStartMs});
    services_->install();
    childPrefs_ = std::make_unique<ChildPrefsFolders>(w, dir);
    Utils::Services::Current().childPrefs = childPrefs_.get();
    if (const int child = Utils::ChildRecords::Current().id; child != 1) childPrefs_->open(child);
    UI::LanguageChoice::StartRun(Texts::FromCode(options_.language), options_.systemLanguages);
    // The scenes are built in the language in use; its lines read its way from the first frame.
    UI::CatalogueText::RefreshAll(w);
}

bool GameApp::IsLanguageCode(const std::string& code) { return Texts::FromCode(code) != Language::System; }

std::string GameApp::LanguageInUse() { return Texts::Code(Texts::InUse()); }

GameApp::~GameApp() {
    flush();
    if (services_) services_->records().finishWriting();
    // The game scene's objects go with the world; nothing may reach the store after that.
    world_.reset();
    Utils::Services::Current().childPrefs = nullptr;
    Core::GameBase::Bind(nullptr);
    childPrefs_.reset();
    services_.reset();
    // The world goes without destroy hooks, so the two central instances are let go here:
    // a later game in the same process must never reach this one's objects.
    Core::GameManager::Instance = nullptr;
    UI::Fading::Instance = nullptr;
}

void GameApp::setScreenSize(int width, int height) {
    world_->platform().setScreenSize(width, height);
    world_->camera().setScreenSize(width, height);
}

void GameApp::setWindowBeyond(int left, int top, int right, int bottom) {
    world_->camera().setBeyond(left, top, right, bottom);
}

bool GameApp::pressWayBack() { return UI::WayBack::Press(*world_); }

bool GameApp::typeText(const std::string& text) {
    UI::PopupProfiles* profiles = Profiles();
    return profiles && profiles->TypeText(text);
}

bool GameApp::wantsText() const {
    const UI::PopupProfiles* profiles = Profiles();
    return profiles && profiles->isNaming();
}

void GameApp::pressKey(engine::Key key) {
    if (key == engine::Key::Backspace && typeText("\b")) return;
    if (key == engine::Key::Enter && typeText("\n")) return;
    world_->input().keyPressed(key);
}

void GameApp::start() {
    RegisterGameScenes(*world_, gateRandom_);
    world_->sceneManager().loadNow(kLoadingSceneName);
}

bool GameApp::ParseClockStart(const std::string& text, int64_t& ms) { return Utils::ParseIsoUtc(text, ms); }

bool GameApp::ExportCsv(const GameOptions& options, const std::string& file, std::string& message) {
    return Utils::ExportRecordsCsv(DataDirectory(options), file, message);
}

bool GameApp::ExportReport(const GameOptions& options, const std::string& file, std::string& message) {
    const int64_t now = options.fixedClockStartMs >= 0 ? options.fixedClockStartMs : Utils::SystemWallClock().nowMs();
    return Utils::ExportReportHtml(DataDirectory(options), file, now, message, Texts::FromCode(options.language));
}

const engine::PreferenceStore& GameApp::playingChildPrefs() const {
    const engine::PreferenceStore* bound = Core::GameBase::Store();
    return bound ? *bound : world_->prefs();
}

engine::PreferenceStore& GameApp::playingChildPrefs() {
    engine::PreferenceStore* bound = Core::GameBase::Store();
    return bound ? *bound : world_->prefs();
}

void GameApp::reportSavedProgressProblem(const std::string& problem) { playingChildPrefs().reportProblem(problem); }

std::string GameApp::playingChildPrefsFile() const {
    const int child = Utils::ChildRecords::Current().id;
    return child == 1 ? "prefs.txt" : Utils::ChildFolder(child) + "/prefs.txt";
}

void GameApp::onRestingPrefsWritten(RestingPrefsWritten written) { childPrefs_->onRestingWritten(std::move(written)); }

void GameApp::flush() {
    if (world_) world_->prefs().flush();
    if (childPrefs_) childPrefs_->flush();
}

}  // namespace corvane::Sumvale::Scene
