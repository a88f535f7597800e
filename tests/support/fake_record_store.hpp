#pragma once
// The tests' records: the game's own memory store, which answers as the SQLite file does.
#include "services/memory_record_store.hpp"

namespace fakes {

using FakeRecordStore = corvane::Sumvale::Utils::MemoryRecordStore;

}  // namespace fakes
