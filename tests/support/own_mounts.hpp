#pragma once
// A test's own mount points: a child process with a mount namespace of its own, where a
// folder can become a small file system that fills up or a read-only one, the way a full
// disk or a read-only medium refuses the game's writes, even to root, without touching the
// machine's mounts. Without root the child takes a user namespace first, as root in there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace simtest {

// The child's exit status when the system refuses a namespace of its own.
constexpr int kNoOwnMounts = 77;

namespace detail {
inline bool WriteText(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

inline bool TakeOwnMounts() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!WriteText("/proc/self/setgroups", "deny") ||
            !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    // What is mounted in here stays in here.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
}  // namespace detail

// Runs `body` (returning an exit status) in a child with mounts of its own; the test's
// expectations inside it print as usual and fail the child. Returns the child's status.
template <class Body>
int InOwnMounts(Body body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!detail::TakeOwnMounts()) ::_exit(kNoOwnMounts);
        int status = body();
        if (::testing::Test::HasFailure() && status == 0) status = 1;
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(status);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In the child: a fresh tmpfs of `bytes` over `dir`.
inline bool MountSmallDisk(const std::string& dir, size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// In the child: `dir` as it is, but read-only.
inline bool MountReadOnly(const std::string& dir) {
    return ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0 &&
           ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

}  // namespace simtest

// Runs the statements in a child with mounts of its own, or skips where the system allows none.
#define IN_OWN_MOUNTS(...)                                                                \
    do {                                                                                  \
        const int ownMountsStatus = ::simtest::InOwnMounts([&]() -> int { __VA_ARGS__ }); \
        if (ownMountsStatus == ::simtest::kNoOwnMounts)                                   \
            GTEST_SKIP() << "this system allows no mount namespace of a test's own";      \
        EXPECT_EQ(ownMountsStatus, 0) << "the part run with its own mounts failed";       \
    } while (0)
