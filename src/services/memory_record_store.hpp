#pragma once
// The records kept in memory only, answering exactly as the SQLite file does (oldest first,
// ties in the order they came; child 1 always there). The wasm sim under node keeps its
// records here, and the browser's store keeps its copy here between its page writes.
#include <vector>

#include "services/answer_records.hpp"

namespace corvane::Sumvale::Utils {

class MemoryRecordStore : public RecordStore {
public:
    MemoryRecordStore();

    bool addAnswer(const AnswerRecord& record) override;
    bool addLevelEnd(const LevelEndRecord& record) override;
    std::vector<AnswerRecord> answers(int profile, int64_t sinceMs = kAllTime) override;
    std::vector<LevelEndRecord> levelEnds(int profile, int64_t sinceMs = kAllTime) override;
    bool eraseRecords(int profile) override;
    std::vector<ChildProfile> children() override;
    bool saveChild(const ChildProfile& child) override;
    bool removeChild(int id) override;
    int currentChild() override;
    bool setCurrentChild(int id) override;

private:
    std::vector<AnswerRecord> answers_;
    std::vector<LevelEndRecord> levelEnds_;
    std::vector<ChildProfile> children_;
    int currentChild_ = 1;
};

}  // namespace corvane::Sumvale::Utils
