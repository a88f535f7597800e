#include "driver/script_driver.hpp"

#include <cmath>
#include <cstdint>
#include <exception>
#include <istream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "core/game_base.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/main_thread_queue.hpp"
#include "engine/number_text.hpp"
#include "engine/platform.hpp"
#include "engine/prefs.hpp"
#include "engine/ui.hpp"
#include "gameplay/boss_level_manager.hpp"
#include "gameplay/collider_tags.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/ship_boss.hpp"
#include "gameplay/tap_targets.hpp"
#include "gameplay/ufo.hpp"
#include "gameplay/wonder.hpp"
#include "driver/json_number.hpp"
#include "driver/parents_commands.hpp"
#include "questions/quest.hpp"
#include "scene/game_scene.hpp"
#include "services/answer_records.hpp"
#include "services/services.hpp"
#include "ui/fading.hpp"
#include "ui/keyboard_control.hpp"
#include "ui/popup_profiles.hpp"
#include "ui/popups.hpp"
#include "ui/typed_entry.hpp"
#include "ui/splash.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::Driver {

using Json = nlohmann::ordered_json;
using Core::GameManager;

namespace {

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

// One JSON line. Text the game did not make (a log line quoting a file name, an extension's
// error) may hold bytes that are not UTF-8; they print as U+FFFD rather than stop the run.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Where the first byte that breaks UTF-8 is, or npos. Overlong forms, UTF-16 surrogates
// and code points past U+10FFFF break it too, as they do for any strict reader.
size_t InvalidUtf8At(std::string_view text) {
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
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return i;
        for (size_t k = 2; k < length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return i;
        i += length;
    }
    return std::string_view::npos;
}

// A whole decimal integer (an optional '-', then digits and nothing else) in [low, high].
bool ParseInt(const std::string& text, long long low, long long high, long long& out) {
    long long value = 0;
    if (!engine::ParseWholeNumber(text, value) || value < low || value > high) return false;
    out = value;
    return true;
}

// A whole decimal number that is a finite float (a float's range, not rounded to infinity).
bool ParseFloat(const std::string& text, float& out) {
    return engine::ParseWholeNumber(text, out) && std::isfinite(out);
}

// The same, read as a double, for range checks that a float's rounding would blur.
bool ParseDouble(const std::string& text, double& out) {
    return engine::ParseWholeNumber(text, out) && std::isfinite(out);
}

constexpr long long kInt32Max = std::numeric_limits<int32_t>::max();
constexpr long long kInt32Min = std::numeric_limits<int32_t>::min();
// The longest period `report` takes, in days: a hundred years.
constexpr long long kLongestReport = 36500;

void CollectButtons(engine::Node& node, std::vector<engine::Button*>& out) {
    if (!node.activeSelf()) return;
    if (auto* b = node.getComponent<engine::Button>()) out.push_back(b);
    for (size_t i = 0; i < node.childCount(); ++i) CollectButtons(*node.child(i), out);
}

Json QuestJson(const Quest& q) {
    Json j;
    j["firstNum"] = q.firstNum;
    j["secondNum"] = q.secondNum;
    j["type"] = ToString(q.type);
    if (q.additionQuest) {
        j["additionQuest"] = {{"firstNum", q.additionQuest->firstNum}, {"secondNum", q.additionQuest->secondNum}};
    } else {
        j["additionQuest"] = nullptr;
    }
    j["result"] = q.result();
    return j;
}

std::string TextOf(const engine::Text* text) { return text ? text->text : std::string(); }

}  // namespace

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
        if (lines.size() >= kMaxKeptLogLines) lines.pop_front();
        lines.push_back(line);
    }
    std::deque<engine::LogLine> take() {
        std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }
};

ScriptDriver::ScriptDriver(Scene::GameApp& app, ReplySink reply)
    : app_(app), reply_(std::move(reply)), logCapture_(std::make_shared<LogCapture>()) {
    logSink_ = app_.world().log().addSink([capture = logCapture_](const engine::LogLine& line) { capture->add(line); });
}

ScriptDriver::ScriptDriver(Scene::GameApp& app, std::ostream& out)
    : ScriptDriver(app, [&out](const std::string& line) { out << line << '\n'; }) {
    flushReplies_ = [&out] { out.flush(); };
}

ScriptDriver::~ScriptDriver() {
    app_.world().log().removeSink(logSink_);
    if (soundObserverAttached_ && GameManager::Instance && GameManager::Instance->soundManager &&
        GameManager::Instance->soundManager->audioSource)
        GameManager::Instance->soundManager->audioSource->onOneShot = nullptr;
}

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
    attachSoundObserver();
    return true;
}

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
        if (sounds_.size() >= kMaxKeptSounds) sounds_.pop_front();
        sounds_.emplace_back(clip.name, source->volume() * volumeScale);
    };
    soundObserverAttached_ = true;
}

void ScriptDriver::pressAt(float x, float y) {
    auto& world = app_.world();
    lastPointer_ = world.camera().worldToScreen({x, y});
    world.input().pointerDown(lastPointer_);
    frame();
}

void ScriptDriver::release() {
    app_.world().input().pointerUp(lastPointer_);
    frame();
}

void ScriptDriver::tapAt(float x, float y) {
    pressAt(x, y);
    if (!stopRequested_) release();
}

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
            engine::Vec3 at = b->node().position();
            tapAt(at.x, at.y);
            return "";
        }
    }
    return "no shown popup has the button " + name;
}

std::string ScriptDriver::answer(int number) {
    auto* gm = GameManager::Instance;
    engine::Node* target = gm && gm->levelManager ? GamePlay::TapTargetShowing(*gm->levelManager, number) : nullptr;
    if (!target) return "no tap target shows " + std::to_string(number);
    engine::Vec3 at = target->position();
    tapAt(at.x, at.y);
    return "";
}

void ScriptDriver::reject(const std::string& message) {
    anyRejected_ = true;
    reply_(Dump(Json{{"error", message}}));
}

std::string ScriptDriver::stateJson() {
    auto& world = app_.world();
    Json s;
    s["frame"] = world.clock().frame();
    s["time"] = ShortNumber(static_cast<float>(world.clock().time()));
    s["timeScale"] = ShortNumber(world.clock().timeScale());
    auto* gm = GameManager::Instance;
    auto* lm = gm ? gm->levelManager : nullptr;
    s["gameState"] = gm ? ToString(gm->currentGameState) : std::string("PREPARE");
    s["grade"] = gm ? gm->currentSessionChoosingGrade : 0;
    s["level"] = gm ? gm->currentSessionChoosingLevel : 0;
    s["mode"] = gm ? ToString(gm->currentGameMode) : std::string("EASY");
    s["isFightingWithBoss"] = lm ? lm->IsFightingWithBoss() : false;
    s["allowToFire"] = gm ? gm->allowToFire : false;
    s["currentAswerIsTrue"] = gm ? gm->currentAswerIsTrue : false;
    s["timeRemainToAutoAttack"] = ShortNumber(lm ? lm->_timeRemainToAutoAttack : 0);
    s["timeDistanceAutoAttack"] = ShortNumber(lm ? lm->_timeDistanceAutoAttack : 5);
    s["killedEnemiesCount"] = lm ? lm->killedEnemiesCount : 0;
    s["lastQuest"] = lm ? QuestJson(lm->lastQuest) : Json(nullptr);
    s["resultListOnScreen"] = lm ? Json(lm->resultListOnScreen) : Json::array();

    Json ufos = Json::array(), slots = Json::array(), wonders = Json::array();
    int aliens = 0;
    Json boss = nullptr;
    if (lm) {
        for (auto& handle : lm->ufoList) {
            GamePlay::Ufo* ufo = handle.get();
            if (!ufo) continue;
            Json u;
            u["holdingNumber"] = ufo->holdingNumber;
            u["state"] = ToString(ufo->state);
            u["active"] = ufo->node().activeInHierarchy();
            u["boardShown"] = ufo->answerText && ufo->answerText->node().activeInHierarchy();
            engine::Vec3 p = ufo->node().position();
            u["x"] = ShortNumber(p.x);
            u["y"] = ShortNumber(p.y);
            u["slot"] = nullptr;
            for (size_t i = 0; i < lm->ufoStartPosList.size(); ++i)
                if (lm->ufoStartPosList[i].get() == ufo->ufoStartPos) u["slot"] = i;
            ufos.push_back(u);
        }
        for (auto& slot : lm->ufoStartPosList) {
            Json j;
            engine::Vec3 p = slot->startPos ? slot->startPos->position() : engine::Vec3{};
            j["x"] = ShortNumber(p.x);
            j["y"] = ShortNumber(p.y);
            j["hasOneUfoOnThisPos"] = slot->hasOneUfoOnThisPos;
            engine::Node* board = slot->text ? slot->text->node().parent() : nullptr;
            bool active = board && board->activeInHierarchy();
            j["boardActive"] = active;
            auto* rb = board ? board->getComponent<GamePlay::ResultBoard>() : nullptr;
            j["boardNumber"] = active && rb ? Json(rb->holdingNumber) : Json(nullptr);
            slots.push_back(j);
        }
        for (auto* wonder : lm->wonderList) {
            engine::Vec3 p = wonder->node().position();
            wonders.push_back({{"state", ToString(wonder->state)}, {"x", ShortNumber(p.x)}, {"y", ShortNumber(p.y)}});
        }
        for (auto& alien : lm->alienList)
            if (alien) ++aliens;
        if (lm->bossGroup && lm->bossGroup->activeInHierarchy() && lm->bossLevelManager &&
            lm->bossLevelManager->shipBoss) {
            auto* ship = lm->bossLevelManager->shipBoss;
            boss = {{"health", ship->health},
                    {"healthBarScaleX", ShortNumber(ship->healthBar ? ship->healthBar->localScale().x : 0)},
                    {"active", ship->node().activeInHierarchy()}};
        }
    }
    s["ufos"] = ufos;
    s["slots"] = slots;
    s["wonders"] = wonders;
    s["aliens"] = aliens;
    s["boss"] = boss;

    Json popups = Json::array(), buttons = Json::array();
    Json texts;
    if (gm && gm->uiManager) {
        for (auto& [field, popup] : gm->uiManager->NamedPopups()) {
            if (!popup || !popup->IsShown()) continue;
            popups.push_back(field);
            std::vector<engine::Button*> list;
            CollectButtons(popup->node(), list);
            for (auto* b : list) {
                engine::Vec3 p = b->node().position();
                buttons.push_back({{"name", std::string(field) + "/" + b->node().name()},
                                   {"x", ShortNumber(p.x)},
                                   {"y", ShortNumber(p.y)},
                                   {"interactable", b->isInteractable()}});
            }
        }
        auto* board = gm->uiManager->popupInGame;
        texts["titleText"] = TextOf(board ? board->titleText : nullptr);
        texts["questText"] = TextOf(board ? board->questText : nullptr);
        texts["remainUfoText"] = TextOf(board ? board->remainUfoText : nullptr);
        texts["remainWonderText"] = TextOf(board ? board->remainWonderText : nullptr);
        auto* level = gm->uiManager->popupSelectingLevel;
        texts["gradeText"] = TextOf(level ? level->gradeText : nullptr);
    } else {
        for (const char* key : {"titleText", "questText", "remainUfoText", "remainWonderText", "gradeText"})
            texts[key] = "";
    }
    UI::Splash* splash = nullptr;
    if (auto* loading = world.scene(Scene::kLoadingSceneName))
        if (auto* canvas = loading->find("LoadingCanvas")) splash = canvas->getComponent<UI::Splash>();
    texts["progressText"] = TextOf(splash ? splash->progressText : nullptr);
    s["popups"] = popups;
    s["buttons"] = buttons;
    s["texts"] = texts;
    s["fading"] = {{"active", UI::Fading::Instance && UI::Fading::Instance->node().activeSelf()}};
    Json music = {{"clip", nullptr}, {"playing", false}};
    if (gm && gm->soundManager && gm->soundManager->musicSource) {
        auto* source = gm->soundManager->musicSource;
        if (source->clip()) music["clip"] = source->clip()->name;
        music["playing"] = source->isPlaying();
    }
    s["music"] = music;
    s["camera"] = {{"orthographicSize", ShortNumber(world.camera().orthographicSize())}};

    auto* keys = gm && gm->uiManager ? gm->uiManager->keyboard : nullptr;
    s["entry"] = keys && keys->entry ? keys->entry->Digits() : std::string();
    const std::string focus = keys ? keys->FocusName() : std::string();
    s["focus"] = focus.empty() ? Json(nullptr) : Json(focus);
    auto* sound = gm ? gm->soundManager : nullptr;
    s["spoken"] = sound && !sound->lastSpoken.empty() ? Json(sound->lastSpoken) : Json(nullptr);
    s["profile"] = ProfileJson();
    return Dump(s);
}

void ScriptDriver::quit() {
    app_.flush();
    quit_ = true;
}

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
            quit_ = true;
            reject(std::string("saving on the way out failed: ") + e.what());
        }
    }
    if (flushReplies_) flushReplies_();
    return !quit_;
}

void ScriptDriver::runCommand(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = Split(line);
    if (words.empty() || words[0][0] == '#') return;
    if (size_t bad = InvalidUtf8At(line); bad != std::string::npos)
        return reject("the line is not UTF-8 (byte " + std::to_string(bad + 1) + "): " + line);
    const std::string& cmd = words[0];
    const size_t argc = words.size() - 1;
    long long n = 0;
    float x = 0, y = 0;
    double seconds = 0;
    auto& world = app_.world();

    if (cmd == "step") {
        if (argc > 1 || (argc == 1 && !ParseInt(words[1], 0, kInt32Max, n)))
            return reject("step takes a frame count from 0 to 2147483647");
        frames(argc == 1 ? static_cast<int>(n) : 1);
    } else if (cmd == "wait") {
        // The range is checked on the exact value; the frame count keeps its float arithmetic.
        if (argc != 1 || !ParseDouble(words[1], seconds) || seconds < 0 || seconds > kLongestWait ||
            !ParseFloat(words[1], x))
            return reject("wait takes seconds from 0 to 86400");
        frames(static_cast<int>(std::ceil(static_cast<double>(x) * 60.0 - 0.000001)));
    } else if (cmd == "press" || cmd == "tap") {
        if (argc != 2 || !ParseFloat(words[1], x) || !ParseFloat(words[2], y))
            return reject(cmd + " takes X Y, finite numbers");
        if (cmd == "press") pressAt(x, y);
        else tapAt(x, y);
    } else if (cmd == "release") {
        if (argc != 0) return reject("release takes no argument");
        release();
    } else if (cmd == "click") {
        if (argc != 1) return reject("click takes a button name");
        if (auto error = click(words[1]); !error.empty()) reject(error);
    } else if (cmd == "answer") {
        if (argc != 1 || !ParseInt(words[1], kInt32Min, kInt32Max, n))
            return reject("answer takes a whole number that fits 32 bits");
        if (auto error = answer(static_cast<int>(n)); !error.empty()) reject(error);
    } else if (cmd == "key") {
        engine::Key key{};
        if (argc != 1 || !KeyNamed(words[1], key))
            return reject(
                "key takes one of 0 to 9, Enter, Backspace, Tab, ShiftTab, Up, Down, Left, Right, Space, Esc");
        world.input().keyPressed(key);
        frame();
    } else if (cmd == "seed") {
        if (argc != 1 || !ParseInt(words[1], 0, kInt32Max, n))
            return reject("seed takes a number from 0 to 2147483647");
        world.random().reseed(static_cast<uint64_t>(n));
    } else if (cmd == "state") {
        reply_(stateJson());
    } else if (cmd == "sounds") {
        Json list = Json::array();
        for (auto& [name, volume] : sounds_) list.push_back({{"sound", name}, {"volume", ShortNumber(volume)}});
        sounds_.clear();
        reply_(Dump(list));
    } else if (cmd == "log") {
        Json list = Json::array();
        for (auto& entry : logCapture_->take())
            list.push_back(
                {{"level", entry.level == engine::LogLevel::Debug ? "debug" : "error"}, {"text", entry.text}});
        reply_(Dump(list));
    } else if (cmd == "events") {
        Json list = Json::array();
        for (auto& event : Utils::Services::TakeSentEvents()) {
            Json params = Json::array();
            for (auto& p : event.params) {
                Json pj = {{"name", p.name}, {"type", p.isText ? "string" : "int64"}};
                if (p.isText) pj["value"] = p.text;
                else pj["value"] = p.integer;
                params.push_back(pj);
            }
            list.push_back({{"name", event.name}, {"params", params}});
        }
        reply_(Dump(list));
    } else if (cmd == "opened") {
        reply_(Dump(Json(world.platform().takeOpenedUrls())));
    } else if (cmd == "prefs") {
        Json all = Json::object();
        // The child playing's preferences.
        engine::PreferenceStore* store = Core::GameBase::Store();
        for (auto& [key, value] : (store ? *store : world.prefs()).all()) all[key] = value;
        reply_(Dump(all));
    } else if (cmd == "records") {
        if (argc != 0) return reject("records takes no argument");
        reply_(Dump(RecordsJson()));
    } else if (cmd == "report") {
        if (argc > 1 || (argc == 1 && !ParseInt(words[1], 1, kLongestReport, n)))
            return reject("report takes a number of days from 1 to " + std::to_string(kLongestReport));
        reply_(Dump(CurrentReportJson(argc == 1 ? static_cast<int>(n) : 0)));
    } else if (cmd == "profile") {
        if (argc != 1 || !ParseInt(words[1], kInt32Min, kInt32Max, n)) return reject("profile takes a child's number");
        if (!UI::PopupProfiles::SwitchChild(static_cast<int>(n))) return reject("there is no child " + words[1]);
    } else if (cmd == "quit") {
        if (argc != 0) return reject("quit takes no argument");
        quit();
    } else if (auto ext = extensions_.find(cmd); ext != extensions_.end()) {
        std::vector<std::string> args(words.begin() + 1, words.end());
        if (auto error = ext->second(args); !error.empty()) reject(error);
    } else {
        reject("unknown command " + cmd);
    }
}

void ScriptDriver::runAll(std::istream& in) {
    for (std::string line; std::getline(in, line);)
        if (!runLine(line)) return;
    if (!quit_) runLine("quit");
}

}  // namespace corvane::Sumvale::Driver
