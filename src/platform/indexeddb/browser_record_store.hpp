#pragma once
// The browser's records: the page reads IndexedDB before the game starts and hands the
// whole of it over once; from then on the game answers from memory and hands each change
// to the page as it happens, which writes it to IndexedDB (and keeps it in localStorage
// until IndexedDB has it, so a reload right after an answer loses nothing).
#include <string>

#include "services/memory_record_store.hpp"

namespace corvane::Sumvale::Utils {

class BrowserRecordStore : public MemoryRecordStore {
public:
    // `saved` is the page's JSON: {"answers": [...], "levels": [...], "children": [...], "current": N}.
    explicit BrowserRecordStore(const std::string& saved);

    bool addAnswer(const AnswerRecord& record) override;
    bool addLevelEnd(const LevelEndRecord& record) override;
    bool eraseRecords(int profile) override;
    bool saveChild(const ChildProfile& child) override;
    bool removeChild(int id) override;
    bool setCurrentChild(int id) override;
};

}  // namespace corvane::Sumvale::Utils
