#pragma once
// The records' backend of the platform the game was built for: records.sqlite in the data
// directory natively; in the browser the page's IndexedDB, or memory alone where there is
// no page (the wasm sim under node).
#include <memory>
#include <string>

#include "services/answer_records.hpp"

namespace engine {
class Log;
}

namespace corvane::Sumvale::Utils {

// Always a store; `error` is empty unless it could not open (and then it keeps nothing).
std::unique_ptr<RecordStore> OpenPlatformRecords(const std::string& directory, engine::Log* log, std::string& error);

}  // namespace corvane::Sumvale::Utils
