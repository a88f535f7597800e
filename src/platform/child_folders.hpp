#pragma once
// Each child after the first keeps their own preferences in a folder of the data directory
// named by the child's number alone; the first child's are the data directory's own.
#include <string>

namespace corvane::Sumvale::Utils {

// "children/N", under the data directory.
std::string ChildFolder(int child);
// The folder itself: the data directory's "children/N".
std::string ChildFolderIn(const std::string& dataDirectory, int child);
// Child N's folder goes with everything in it; true when none is left. The first child
// has no folder of their own, so nothing goes.
bool RemoveChildFolder(const std::string& dataDirectory, int child);

}  // namespace corvane::Sumvale::Utils
