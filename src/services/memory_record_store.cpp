/*
 * Holds answers, level ends and child profiles in vectors. Records are appended as they arrive; a
 * read copies out the matching ones and sorts the copy by time, leaving the stored order alone.
 * With no file to fail, the writes return true, and only removing child 1 is refused.
 */
#include "services/memory_record_store.hpp"

#include <algorithm>

namespace corvane::Sumvale::Utils {

namespace {

// Kept in the order they came, so a stable sort gives the file's order of time, then arrival.
template <typename Record>
std::vector<Record> Selected(const std::vector<Record>& all, int profile, int64_t sinceMs) {
    // Profile 0 takes every child's records, and a record at exactly sinceMs is included.
    std::vector<Record> out;
    for (const Record& r : all)
        if ((profile == 0 || r.profile == profile) && r.timeMs >= sinceMs) out.push_back(r);
    std::stable_sort(out.begin(), out.end(), [](const Record& a, const Record& b) { return a.timeMs < b.timeMs; });
    return out;
}

}  // namespace

MemoryRecordStore::MemoryRecordStore() : children_{ChildProfile{}} {}

bool MemoryRecordStore::addAnswer(const AnswerRecord& record) {
    answers_.push_back(record);
    return true;
}

bool MemoryRecordStore::addLevelEnd(const LevelEndRecord& record) {
    levelEnds_.push_back(record);
    return true;
}

std::vector<AnswerRecord> MemoryRecordStore::answers(int profile, int64_t sinceMs) {
    return Selected(answers_, profile, sinceMs);
}

std::vector<LevelEndRecord> MemoryRecordStore::levelEnds(int profile, int64_t sinceMs) {
    return Selected(levelEnds_, profile, sinceMs);
}

// Matches the profile exactly: 0 does not stand for every child here, as it does when reading.
bool MemoryRecordStore::eraseRecords(int profile) {
    std::erase_if(answers_, [profile](const AnswerRecord& r) { return r.profile == profile; });
    std::erase_if(levelEnds_, [profile](const LevelEndRecord& r) { return r.profile == profile; });
    return true;
}

std::vector<ChildProfile> MemoryRecordStore::children() { return children_; }

bool MemoryRecordStore::saveChild(const ChildProfile& child) {
    PutChild(children_, child);
    return true;
}

// Takes out the profile alone; the child's answers and level ends stay until eraseRecords is
// called for the id. An id not in the list still gives true.
bool MemoryRecordStore::removeChild(int id) {
    if (id == 1) return false;
    std::erase_if(children_, [id](const ChildProfile& c) { return c.id == id; });
    return true;
}

int MemoryRecordStore::currentChild() { return currentChild_; }

bool MemoryRecordStore::setCurrentChild(int id) {
    currentChild_ = id;
    return true;
}

}  // namespace corvane::Sumvale::Utils
