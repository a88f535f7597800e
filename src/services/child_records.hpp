#pragma once
// The children who play and what they answered, for the game: who is playing, switching,
// adding, renaming and removing a child, and recording each answer and each level's end.
// Without a record store (Services::Current().records) there is one nameless child and
// nothing is kept.
#include <map>
#include <string>
#include <vector>

#include "services/answer_records.hpp"

namespace corvane::Sumvale::Utils {

// Opens a child's own preferences (settings, unlocked levels) in place of the current
// child's; the first child's are the data directory's prefs.txt.
class ChildPrefs {
public:
    virtual ~ChildPrefs() = default;
    virtual void open(int child) = 0;
    // The child's preferences go with the child.
    virtual void forget(int child) = 0;
    // A new child's preferences begin with what carries over from the child who added them.
    virtual void start(int /*child*/) {}
    // A child's preferences as they stand, whether they play or not. Looking writes nothing,
    // not even where a file is damaged.
    virtual std::map<std::string, int> peek(int child) const = 0;
    // One value of a child's preferences set without switching to them; the child playing
    // and every other value stay as they are.
    virtual void set(int child, const std::string& key, int value) = 0;
};

class ChildRecords {
public:
    static ChildProfile Current();
    static std::vector<ChildProfile> All();
    // Switches records and preferences to the child; false for a child who is not there.
    static bool SwitchTo(int id);
    // A new child with the first free number, a picture and colour no other child wears;
    // 0 when six children are there already.
    static int Add();
    static bool Rename(int id, const std::string& name);
    // Child 1 stays; anyone else goes with their records and preferences.
    static bool Remove(int id);
    static bool EraseRecords(int id);
    // One of a child's preferences, whether they play or not (`defaultValue` when unset, or
    // without children's preferences at all).
    static int Preference(int child, const std::string& key, int defaultValue = 0);
    // Sets it for that child alone.
    static void SetPreference(int child, const std::string& key, int value);

    // The time and the child playing are filled in here.
    static void RecordAnswer(AnswerRecord record);
    static void RecordLevelEnd(LevelEndRecord record);
    static std::vector<AnswerRecord> Answers(int child, int64_t sinceMs = RecordStore::kAllTime);
    static std::vector<LevelEndRecord> LevelEnds(int child, int64_t sinceMs = RecordStore::kAllTime);
    static int64_t NowMs();
    // How the keeping of the records stands (nothing to say without a store).
    static RecordsHealth Health();

    // Names are typed by a parent: printable, at most this many bytes of UTF-8.
    static constexpr size_t kMaxNameBytes = 24;
    static std::string CleanName(const std::string& typed, size_t maxBytes = kMaxNameBytes);
    // A name read back from a file keeps what typing keeps, cut only where it would fill a page.
    static constexpr size_t kMaxReadNameBytes = 256;
};

}  // namespace corvane::Sumvale::Utils
