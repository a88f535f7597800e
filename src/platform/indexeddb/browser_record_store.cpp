#include "platform/indexeddb/browser_record_store.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "platform/platform_records.hpp"

namespace corvane::Sumvale::Utils {

namespace {

using nlohmann::json;

// The page's records bridge (site/records-store.js); the sim under node has none.
// JavaScript inside: clang-format would split its === and =>.
// clang-format off
EM_JS(int, page_has_records, (), { return typeof Module.sumvaleRecords === "object" ? 1 : 0; });
// clang-format on

// What the page read, handed over once at the start as a malloc'd string for C++ to free.
EM_JS(char*, page_saved_records, (), {
    const text = Module.sumvaleRecords.saved();
    const bytes = lengthBytesUTF8(text) + 1;
    const out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
});

EM_JS(void, page_write_records, (const char* change), { Module.sumvaleRecords.write(UTF8ToString(change)); });

// Records travel as arrays, in the order of the SQLite file's columns.
json ToJson(const AnswerRecord& r) {
    return json::array({r.timeMs, r.profile, r.grade, r.level, static_cast<int>(r.mode), static_cast<int>(r.operation),
                        r.firstNum, r.secondNum, r.thirdNum ? json(*r.thirdNum) : json(nullptr), r.result,
                        r.tapped ? json(*r.tapped) : json(nullptr), r.right, r.seconds, r.boss, ToString(r.kind),
                        r.practice, r.missingFactor, r.afterHint});
}

json ToJson(const LevelEndRecord& r) {
    return json::array(
        {r.timeMs, r.profile, r.grade, r.level, static_cast<int>(r.mode), static_cast<int>(r.outcome), r.seconds});
}

json ToJson(const ChildProfile& c) { return json::array({c.id, c.name, c.picture, c.colour}); }

AnswerRecord AnswerFrom(const json& a) {
    AnswerRecord r;
    r.timeMs = a.at(0).get<int64_t>();
    r.profile = a.at(1).get<int>();
    r.grade = a.at(2).get<int>();
    r.level = a.at(3).get<int>();
    r.mode = static_cast<GameMode>(a.at(4).get<int>());
    r.operation = static_cast<QuestType>(a.at(5).get<int>());
    r.firstNum = a.at(6).get<int>();
    r.secondNum = a.at(7).get<int>();
    if (!a.at(8).is_null()) r.thirdNum = a.at(8).get<int>();
    r.result = a.at(9).get<int>();
    if (!a.at(10).is_null()) r.tapped = a.at(10).get<int>();
    r.right = a.at(11).get<bool>();
    r.seconds = a.at(12).get<double>();
    r.boss = a.at(13).get<bool>();
    // An older game's answer (one that waited in the page's list across an update) has
    // neither: it was a tap in a level.
    if (a.size() > 14 && !ParseAnswerKind(a.at(14).get<std::string>(), r.kind))
        throw std::invalid_argument("an answer of an unknown kind");
    if (a.size() > 15) r.practice = a.at(15).get<bool>();
    if (a.size() > 16) r.missingFactor = a.at(16).get<bool>();
    if (a.size() > 17) r.afterHint = a.at(17).get<bool>();
    return r;
}

LevelEndRecord LevelEndFrom(const json& a) {
    LevelEndRecord r;
    r.timeMs = a.at(0).get<int64_t>();
    r.profile = a.at(1).get<int>();
    r.grade = a.at(2).get<int>();
    r.level = a.at(3).get<int>();
    r.mode = static_cast<GameMode>(a.at(4).get<int>());
    r.outcome = static_cast<LevelOutcome>(a.at(5).get<int>());
    r.seconds = a.at(6).get<double>();
    return r;
}

void Write(const char* change, json value) {
    page_write_records(json::array({change, std::move(value)}).dump().c_str());
}

}  // namespace

BrowserRecordStore::BrowserRecordStore(const std::string& saved) {
    // A record the page cannot read is left out; the others still count.
    const json all = json::parse(saved, nullptr, false);
    if (!all.is_object()) return;
    auto each = [&](const char* key, auto read) {
        if (!all.contains(key) || !all[key].is_array()) return;
        for (const json& item : all[key]) {
            try {
                read(item);
            } catch (const std::exception&) {
            }
        }
    };
    each("answers", [this](const json& a) { MemoryRecordStore::addAnswer(AnswerFrom(a)); });
    each("levels", [this](const json& a) { MemoryRecordStore::addLevelEnd(LevelEndFrom(a)); });
    each("children", [this](const json& a) {
        MemoryRecordStore::saveChild(
            {a.at(0).get<int>(), a.at(1).get<std::string>(), a.at(2).get<int>(), a.at(3).get<int>()});
    });
    // Answers go to a child who exists: the first one when the page names none that does.
    if (all.contains("current") && all["current"].is_number_integer()) {
        const int current = all["current"].get<int>();
        for (const ChildProfile& c : MemoryRecordStore::children())
            if (c.id == current) MemoryRecordStore::setCurrentChild(current);
    }
}

bool BrowserRecordStore::addAnswer(const AnswerRecord& record) {
    Write("answer", ToJson(record));
    return MemoryRecordStore::addAnswer(record);
}

bool BrowserRecordStore::addLevelEnd(const LevelEndRecord& record) {
    Write("level", ToJson(record));
    return MemoryRecordStore::addLevelEnd(record);
}

bool BrowserRecordStore::eraseRecords(int profile) {
    Write("erase", profile);
    return MemoryRecordStore::eraseRecords(profile);
}

bool BrowserRecordStore::saveChild(const ChildProfile& child) {
    Write("child", ToJson(child));
    return MemoryRecordStore::saveChild(child);
}

bool BrowserRecordStore::removeChild(int id) {
    if (!MemoryRecordStore::removeChild(id)) return false;
    Write("forget", id);
    return true;
}

bool BrowserRecordStore::setCurrentChild(int id) {
    Write("current", id);
    return MemoryRecordStore::setCurrentChild(id);
}

std::unique_ptr<RecordStore> OpenPlatformRecords(const std::string&, engine::Log*, std::string& error) {
    error.clear();
    if (!page_has_records()) return std::make_unique<MemoryRecordStore>();
    char* saved = page_saved_records();
    auto store = std::make_unique<BrowserRecordStore>(saved);
    std::free(saved);
    return store;
}

}  // namespace corvane::Sumvale::Utils
