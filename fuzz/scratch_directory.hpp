#pragma once
// A private directory for one harness process, in memory where the machine has /dev/shm
// (the game's saves sync every write, which costs nothing there), removed at exit.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::string& ScratchDirectory() {
    static const std::string path = [] {
        const bool shm = std::filesystem::is_directory("/dev/shm");
        std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/sumvale-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz: scratch directory");
            std::abort();
        }
        return pattern;
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return path;
}

}  // namespace fuzz
