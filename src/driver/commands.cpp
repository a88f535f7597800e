// The driver's commands: one row each, naming the command, how its words are read, the reply
// when they do not fit, and what it does. A new command is one row in Commands().
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/game_base.hpp"
#include "driver/json_line.hpp"
#include "driver/json_number.hpp"
#include "driver/parents_commands.hpp"
#include "driver/script_driver.hpp"
#include "engine/number_text.hpp"
#include "engine/platform.hpp"
#include "engine/prefs.hpp"
#include "questions/practice_facts.hpp"
#include "services/services.hpp"
#include "ui/popup_profiles.hpp"

namespace corvane::Sumvale::Driver {

using Json = nlohmann::ordered_json;
using Args = ScriptDriver::Args;

namespace {

constexpr long long kInt32Max = std::numeric_limits<int32_t>::max();
constexpr long long kInt32Min = std::numeric_limits<int32_t>::min();
// The longest period `report` takes, in days: a hundred years.
constexpr long long kLongestReport = 36500;
// The furthest `advance` moves the records' clock at once, in days: ten years.
constexpr double kLongestAdvance = 3650;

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

// ---------------------------------------------------------------- argument readers

using Reader = std::function<bool(Args&)>;

Reader Nothing() {
    return [](Args& a) { return a.words.empty(); };
}

// Words after the command are let pass, unread.
Reader Ignored() {
    return [](Args&) { return true; };
}

Reader OneWord() {
    return [](Args& a) { return a.words.size() == 1; };
}

// A whole number in [low, high] into `number`.
Reader Whole(long long low, long long high) {
    return [=](Args& a) { return a.words.size() == 1 && ParseInt(a.words[0], low, high, a.number); };
}

// The same, or `fallback` when left out.
Reader OptionalWhole(long long low, long long high, long long fallback) {
    return [=](Args& a) {
        if (a.words.empty()) a.number = fallback;
        return a.words.empty() || Whole(low, high)(a);
    };
}

// A number with a fraction in [low, high] into `decimal`, and as a float into `x`.
Reader Decimal(double low, double high) {
    return [=](Args& a) {
        return a.words.size() == 1 && ParseDouble(a.words[0], a.decimal) && a.decimal >= low && a.decimal <= high &&
               ParseFloat(a.words[0], a.x);
    };
}

// A point of the world, X Y, into `x` and `y`.
Reader Point() {
    return [](Args& a) { return a.words.size() == 2 && ParseFloat(a.words[0], a.x) && ParseFloat(a.words[1], a.y); };
}

Reader KeyName() {
    return [](Args& a) { return a.words.size() == 1 && ScriptDriver::KeyNamed(a.words[0], a.key); };
}

// ---------------------------------------------------------------- replies

Json Sounds(std::deque<std::pair<std::string, float>>& sounds) {
    Json list = Json::array();
    for (auto& [name, volume] : sounds) list.push_back({{"sound", name}, {"volume", ShortNumber(volume)}});
    sounds.clear();
    return list;
}

Json LogJson(const std::deque<engine::LogLine>& lines) {
    Json list = Json::array();
    for (auto& entry : lines)
        list.push_back({{"level", entry.level == engine::LogLevel::Debug ? "debug" : "error"}, {"text", entry.text}});
    return list;
}

Json EventsJson() {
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
    return list;
}

// The child playing's preferences.
Json PrefsJson(engine::World& world) {
    Json all = Json::object();
    engine::PreferenceStore* store = Core::GameBase::Store();
    for (auto& [key, value] : (store ? *store : world.prefs()).all()) all[key] = value;
    return all;
}

}  // namespace

const std::vector<ScriptDriver::Command>& ScriptDriver::Commands() {
    using D = ScriptDriver&;
    using A = const Args&;
    static const std::vector<Command> kCommands = {
        {"step", OptionalWhole(0, kInt32Max, 1), "step takes a frame count from 0 to 2147483647",
         [](D d, A a) { d.frames(static_cast<int>(a.number)); }},
        // The range is checked on the exact value; the frame count keeps its float arithmetic.
        {"wait", Decimal(0, kLongestWait), "wait takes seconds from 0 to 86400",
         [](D d, A a) { d.frames(static_cast<int>(std::ceil(static_cast<double>(a.x) * 60.0 - 0.000001))); }},
        {"press", Point(), "press takes X Y, finite numbers", [](D d, A a) { d.pressAt(a.x, a.y); }},
        {"tap", Point(), "tap takes X Y, finite numbers", [](D d, A a) { d.tapAt(a.x, a.y); }},
        {"release", Nothing(), "release takes no argument", [](D d, A) { d.release(); }},
        {"click", OneWord(), "click takes a button name", [](D d, A a) { d.fail(d.click(a.words[0])); }},
        {"answer", Whole(kInt32Min, kInt32Max), "answer takes a whole number that fits 32 bits",
         [](D d, A a) { d.fail(d.answer(static_cast<int>(a.number))); }},
        {"key", KeyName(),
         "key takes one of 0 to 9, Enter, Backspace, Tab, ShiftTab, Up, Down, Left, Right, Space, Esc",
         [](D d, A a) { d.pressKey(a.key); }},
        {"seed", Whole(0, kInt32Max), "seed takes a number from 0 to 2147483647",
         [](D d, A a) { d.app_.world().random().reseed(static_cast<uint64_t>(a.number)); }},
        {"state", Ignored(), "", [](D d, A) { d.reply_(d.stateJson()); }},
        {"sounds", Ignored(), "", [](D d, A) { d.reply_(JsonLine(Sounds(d.sounds_))); }},
        {"log", Ignored(), "", [](D d, A) { d.reply_(JsonLine(LogJson(d.takeLogLines()))); }},
        {"events", Ignored(), "", [](D d, A) { d.reply_(JsonLine(EventsJson())); }},
        {"opened", Ignored(), "", [](D d, A) { d.reply_(JsonLine(Json(d.app_.world().platform().takeOpenedUrls()))); }},
        {"prefs", Ignored(), "", [](D d, A) { d.reply_(JsonLine(PrefsJson(d.app_.world()))); }},
        {"records", Nothing(), "records takes no argument", [](D d, A) { d.reply_(JsonLine(RecordsJson())); }},
        {"report", OptionalWhole(1, kLongestReport, 0),
         "report takes a number of days from 1 to " + std::to_string(kLongestReport),
         [](D d, A a) { d.reply_(JsonLine(CurrentReportJson(static_cast<int>(a.number)))); }},
        {"facts", Nothing(), "facts takes no argument", [](D d, A) { d.reply_(JsonLine(FactsJson())); }},
        {"advance", Decimal(0, kLongestAdvance), "advance takes days from 0 to 3650",
         [](D, A a) {
             if (Utils::WallClock* clock = Utils::Services::Current().clock) {
                 clock->skip(std::llround(a.decimal * static_cast<double>(Core::kDayMs)));
             }
         }},
        {"profile", Whole(kInt32Min, kInt32Max), "profile takes a child's number",
         [](D d, A a) {
             if (!UI::PopupProfiles::SwitchChild(static_cast<int>(a.number))) d.fail("there is no child " + a.words[0]);
         }},
        {"quit", Nothing(), "quit takes no argument", [](D d, A) { d.quit(); }},
    };
    return kCommands;
}

}  // namespace corvane::Sumvale::Driver
