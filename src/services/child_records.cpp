/*
 * Connects the game to the record store and the children's preferences, both looked up in
 * Services::Current() on use, so nothing is cached here. Answers and level ends are stamped with
 * the time and the current child on their way to the store. Switching, adding and removing a child
 * touch both the store and the preferences, and the order of those steps keeps the two on the same
 * child. Without a store, reads give defaults and changes to children or records do nothing.
 */
#include "services/child_records.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

#include "services/services.hpp"

namespace corvane::Sumvale::Utils {

namespace {

RecordStore* Store() { return Services::Current().records; }

// Stamped with the time and the child playing, then handed to the store.
template <class Record>
void Keep(Record record, bool (RecordStore::*add)(const Record&)) {
    RecordStore* store = Store();
    if (!store) return;
    record.timeMs = ChildRecords::NowMs();
    // Replaces whatever profile the caller set, so a record belongs to the child who is current
    // when it is handed over.
    record.profile = store->currentChild();
    (store->*add)(record);
}

bool Has(const std::vector<ChildProfile>& all, int id) {
    return std::any_of(all.begin(), all.end(), [id](const ChildProfile& c) { return c.id == id; });
}

}  // namespace

ChildProfile ChildRecords::Current() {
    RecordStore* store = Store();
    if (!store) return {};
    const int id = store->currentChild();
    for (const ChildProfile& c : store->children())
        if (c.id == id) return c;
    // An id missing from the list gives the default profile, which is child 1 without a name.
    return {};
}

std::vector<ChildProfile> ChildRecords::All() {
    RecordStore* store = Store();
    return store ? store->children() : std::vector<ChildProfile>{ChildProfile{}};
}

bool ChildRecords::SwitchTo(int id) {
    RecordStore* store = Store();
    if (!store || !Has(store->children(), id)) return false;
    // The store goes first: if it refuses, the preferences stay with the previous child and the
    // two still match.
    if (!store->setCurrentChild(id)) return false;
    if (ChildPrefs* prefs = Services::Current().childPrefs) prefs->open(id);
    return true;
}

int ChildRecords::Add() {
    RecordStore* store = Store();
    if (!store) return 0;
    const std::vector<ChildProfile> all = store->children();
    // This limit also bounds the searches below. With at most five children present, one of the
    // six pictures and one of the six colours is free, so raising kMaxChildren means raising
    // kPictures and kColours too.
    if (static_cast<int>(all.size()) >= RecordStore::kMaxChildren) return 0;
    ChildProfile child;
    while (Has(all, child.id)) ++child.id;
    // The n-th child wears the n-th picture in the n-th colour, so no two look alike.
    auto worn = [&](auto field, int value) {
        return std::any_of(all.begin(), all.end(), [&](const ChildProfile& c) { return c.*field == value; });
    };
    while (worn(&ChildProfile::picture, child.picture)) ++child.picture;
    while (worn(&ChildProfile::colour, child.colour)) ++child.colour;
    // Saved before its preferences begin, so a refused save leaves none behind. The new child is
    // not made current; that takes a SwitchTo.
    if (!store->saveChild(child)) return 0;
    if (ChildPrefs* prefs = Services::Current().childPrefs) prefs->start(child.id);
    return child.id;
}

bool ChildRecords::Rename(int id, const std::string& name) {
    RecordStore* store = Store();
    if (!store) return false;
    for (ChildProfile c : store->children())
        if (c.id == id) {
            // Cleaning may leave nothing, and an empty name is accepted: ChildName then shows the
            // numbered one.
            c.name = CleanName(name);
            return store->saveChild(c);
        }
    return false;
}

bool ChildRecords::Remove(int id) {
    RecordStore* store = Store();
    // Child 1 is refused because it is the one the next step falls back to.
    if (!store || id == 1 || !Has(store->children(), id)) return false;
    // Comes before the erasing, so that play moves off the child whose records and preferences are
    // about to go.
    if (store->currentChild() == id) SwitchTo(1);
    store->eraseRecords(id);
    if (ChildPrefs* prefs = Services::Current().childPrefs) prefs->forget(id);
    return store->removeChild(id);
}

bool ChildRecords::EraseRecords(int id) {
    RecordStore* store = Store();
    return store && store->eraseRecords(id);
}

int ChildRecords::Preference(int child, const std::string& key, int defaultValue) {
    const ChildPrefs* prefs = Services::Current().childPrefs;
    if (!prefs) return defaultValue;
    // Peeking reads the values without opening them, so the child playing keeps their own
    // preferences in use.
    const std::map<std::string, int> values = prefs->peek(child);
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void ChildRecords::SetPreference(int child, const std::string& key, int value) {
    // No folder is made for a child who is not there.
    if (!Has(All(), child)) return;
    if (ChildPrefs* prefs = Services::Current().childPrefs) prefs->set(child, key, value);
}

void ChildRecords::RecordAnswer(AnswerRecord record) { Keep(std::move(record), &RecordStore::addAnswer); }

void ChildRecords::RecordLevelEnd(LevelEndRecord record) { Keep(std::move(record), &RecordStore::addLevelEnd); }

std::vector<AnswerRecord> ChildRecords::Answers(int child, int64_t sinceMs) {
    RecordStore* store = Store();
    return store ? store->answers(child, sinceMs) : std::vector<AnswerRecord>{};
}

std::vector<LevelEndRecord> ChildRecords::LevelEnds(int child, int64_t sinceMs) {
    RecordStore* store = Store();
    return store ? store->levelEnds(child, sinceMs) : std::vector<LevelEndRecord>{};
}

RecordsHealth ChildRecords::Health() {
    RecordStore* store = Store();
    return store ? store->health() : RecordsHealth{};
}

int64_t ChildRecords::NowMs() {
    // A clock supplied through Services comes before the system's, so records carry a scripted
    // run's own time, skipped days included.
    if (WallClock* clock = Services::Current().clock) return clock->nowMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ChildRecords::CleanName(const std::string& typed, size_t maxBytes) {
    // Control bytes go, and so do the invisible marks that turn text's direction (a name must
    // never turn the line it stands in); a cut never splits a UTF-8 sequence.
    static const std::string kDirectionMarks[] = {
        "\u061C", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C",
        "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069",
    };
    std::string name;
    for (size_t i = 0; i < typed.size(); ++i) {
        // Unsigned, because where char is signed the bytes of non-ASCII letters would be negative
        // and the test below would drop them. No byte of a multi-byte UTF-8 sequence is under
        // 0x80, so that test hits only real control characters.
        const auto c = static_cast<unsigned char>(typed[i]);
        if (c < 0x20 || c == 0x7f) continue;
        const auto mark = std::find_if(std::begin(kDirectionMarks), std::end(kDirectionMarks),
                                       [&](const std::string& m) { return typed.compare(i, m.size(), m) == 0; });
        if (mark != std::end(kDirectionMarks)) {
            // The loop adds the last step itself: a three-byte mark moves `i` by 2 here and 1
            // there.
            i += mark->size() - 1;
            continue;
        }
        name.push_back(static_cast<char>(c));
    }
    // Measured after the cleaning, so removed bytes do not count towards the limit.
    if (name.size() > maxBytes) {
        // `name[cut]` is the first byte to go; while it continues a character, the cut moves back
        // to that character's start. With a limit of 24, 23 ASCII letters and a two-byte "é" make
        // 25 bytes: byte 24 is a continuation, so the cut becomes 23 and the "é" goes whole.
        size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name;
}

}  // namespace corvane::Sumvale::Utils
