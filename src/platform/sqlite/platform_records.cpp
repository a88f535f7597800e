/*
 * Opens the SQLite store and returns it even when opening failed, copying its error text out for
 * the caller.
 */
#include "platform/platform_records.hpp"

#include "platform/sqlite/sqlite_record_store.hpp"

namespace corvane::Sumvale::Utils {

std::unique_ptr<RecordStore> OpenPlatformRecords(const std::string& directory, engine::Log* log, std::string& error) {
    auto store = std::make_unique<SqliteRecordStore>(directory, log);
    error = store->error();
    return store;
}

}  // namespace corvane::Sumvale::Utils
