#pragma once
// The local backends need one thing: a data directory they can write. The check runs on
// a worker (it touches the disk) and reports back on the main thread.
#include <string>

#include "services/dependency_checker.hpp"

namespace engine {
class MainThreadQueue;
}

namespace corvane::Sumvale::Utils {

class DataDirectoryDependencyChecker : public DependencyChecker {
public:
    DataDirectoryDependencyChecker(engine::MainThreadQueue& queue, std::string dataDirectory);

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;

    // The check itself, on the calling thread: creates the directory when missing and
    // probes it with a temporary file.
    static DependencyStatus CheckNow(const std::string& dataDirectory);

private:
    engine::MainThreadQueue& queue_;
    std::string directory_;
};

}  // namespace corvane::Sumvale::Utils
