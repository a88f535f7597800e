#pragma once
// The start-up check that the analytics and remote configuration services can run.
// Contract for backends: the callback runs on the engine's main thread.
#include <functional>

namespace corvane::Sumvale::Utils {

enum class DependencyStatus {
    Available,
    // The data directory does not exist and could not be made (or is not a directory).
    UnavailableNoDataDirectory,
    // The data directory exists but nothing can be written there.
    UnavailableDataDirectoryNotWritable,
    // No check has completed, or no data directory was given.
    UnavailableOther,
};
// The enumerator's own name, e.g. "UnavailableDataDirectoryNotWritable".
const char* DependencyStatusName(DependencyStatus status);

class DependencyChecker {
public:
    virtual ~DependencyChecker() = default;
    // Checks, fixing what it can (e.g. creating the data directory), then reports.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
};

}  // namespace corvane::Sumvale::Utils
