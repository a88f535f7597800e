/*
 * Maps each dependency status to a constant string.
 */
#include "services/dependency_checker.hpp"

namespace corvane::Sumvale::Utils {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableNoDataDirectory: return "UnavailableNoDataDirectory";
        case DependencyStatus::UnavailableDataDirectoryNotWritable: return "UnavailableDataDirectoryNotWritable";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can still
    // warn when a new enumerator lacks its name.
    return "UnavailableOther";
}

}  // namespace corvane::Sumvale::Utils
