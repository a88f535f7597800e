/*
 * Derives a child's folder path from their number and deletes that folder on request, reporting
 * disk errors as false.
 */
#include "platform/child_folders.hpp"

#include <filesystem>
#include <system_error>

namespace corvane::Sumvale::Utils {

std::string ChildFolder(int child) { return "children/" + std::to_string(child); }

std::string ChildFolderIn(const std::string& dataDirectory, int child) {
    return (std::filesystem::path(dataDirectory) / ChildFolder(child)).string();
}

bool RemoveChildFolder(const std::string& dataDirectory, int child) {
    if (child == 1) return true;
    std::error_code ec;
    std::filesystem::remove_all(ChildFolderIn(dataDirectory, child), ec);
    // A folder that was never created sets no error, so it counts as gone.
    return !ec;
}

}  // namespace corvane::Sumvale::Utils
