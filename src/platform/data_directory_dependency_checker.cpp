/*
 * Finds out whether the data directory can be used by creating it and writing a throwaway file.
 * checkAndFixDependencies hands CheckNow to the queue's background worker, and the function the
 * worker returns carries the status to the caller's callback.
 */
#include "platform/data_directory_dependency_checker.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/main_thread_queue.hpp"

namespace corvane::Sumvale::Utils {

DataDirectoryDependencyChecker::DataDirectoryDependencyChecker(engine::MainThreadQueue& queue,
                                                               std::string dataDirectory)
    : queue_(queue), directory_(std::move(dataDirectory)) {}

DependencyStatus DataDirectoryDependencyChecker::CheckNow(const std::string& dataDirectory) {
    if (dataDirectory.empty()) return DependencyStatus::UnavailableOther;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dataDirectory, ec);
    // The answer rests on what exists now, not on the error from create_directories; a plain file
    // of that name fails here.
    if (!fs::is_directory(dataDirectory, ec)) return DependencyStatus::UnavailableNoDataDirectory;

    // Permission bits say little (root ignores them, read-only mounts ignore them):
    // only writing a file proves the directory is writable.
    std::string probe = dataDirectory + "/.write-check-XXXXXX";
    // mkstemp overwrites the six X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return DependencyStatus::UnavailableDataDirectoryNotWritable;
    // A full disk can still accept a new empty file, so the bytes must go in too.
    const bool wrote = ::write(fd, "ok\n", 3) == 3;
    ::close(fd);
    ::unlink(name.data());
    return wrote ? DependencyStatus::Available : DependencyStatus::UnavailableDataDirectoryNotWritable;
}

void DataDirectoryDependencyChecker::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The path is copied in, so the worker does not touch this object.
    queue_.runInBackground([directory = directory_, done = std::move(done)]() mutable -> std::function<void()> {
        const DependencyStatus status = CheckNow(directory);
        return [status, done = std::move(done)] {
            if (done) done(status);
        };
    });
}

}  // namespace corvane::Sumvale::Utils
