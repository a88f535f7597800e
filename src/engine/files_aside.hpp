#pragma once
// Setting a damaged file aside under a name of its own, so nothing a parent had is lost.
#include <string>

namespace engine {

// Local time as YYYYmmdd-HHMMSS, for names like prefs.txt.corrupt-<time>.
std::string AsideTimestamp();
// Renames `from` to `base`, else `base-1`, `base-2`, ...: a file kept aside is never
// replaced by a later one, even by another game setting its own file aside in the same second.
// On success `placed` is the name used; on failure `err` is the errno.
bool MoveToFreeName(const std::string& from, const std::string& base, std::string& placed, int& err);

}  // namespace engine
