#pragma once
// A data directory for one benchmark, removed when it ends.
#include <stdlib.h>

#include <filesystem>
#include <string>

struct BenchDir {
    std::string path = (std::filesystem::temp_directory_path() / "sumvale-bench-XXXXXX").string();
    bool ok = mkdtemp(path.data()) != nullptr;
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
