/*
 * Keeps integer values by key in memory and mirrors them to a small text file in a chosen
 * directory. Opening clears leftover temporaries, reads the file line by line, sets a damaged file
 * aside and lays values set beforehand over the loaded ones. Each later change goes through
 * assign(), which marks the store dirty and gives it a new revision, and then through save(),
 * which writes a locked temporary, syncs it and renames it into place. The dirty flag falls only
 * after a successful save, so flush() can retry a failed one. The helpers for temporaries and for
 * moving files aside use locks, process ids and renames that do not replace, because several
 * processes may share the directory.
 */
#include "engine/prefs.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/files_aside.hpp"
#include "engine/log.hpp"
#include "engine/number_text.hpp"

namespace engine {

namespace {

// Shared by all stores of the process: each change takes the next number, so two stores that have
// changed or been opened never show the same revision. Zero is left to a store that has done
// neither.
std::atomic<uint64_t> lastRevision{0};

constexpr const char* kFileName = "prefs.txt";
// prefs.txt.tmp-<pid>-<counter>-<hex>; plain prefs.txt.tmp is what older builds wrote.
constexpr const char* kTemporaryPrefix = "prefs.txt.tmp-";
constexpr const char* kOldTemporaryName = "prefs.txt.tmp";
constexpr size_t kMaxProblems = 64;
constexpr size_t kMaxBadLinesNamed = 10;

// Strips blanks and tabs only; line ends are already cut off by ParseGoodLines. Text of nothing
// but blanks returns early, as there is no first or last character to measure between.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string ErrorText(int err) { return std::strerror(err); }

// write() may take fewer bytes than offered, so the loop goes on from where the last call stopped.
// A call interrupted by a signal is simply repeated; on any other error errno is left for the
// caller.
bool WriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Best effort: the rename before it has already taken effect, so a directory that cannot be opened
// or synced is not reported as a failure.
void SyncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Local time to the second, 15 characters long. Two calls within one second give the same text, so
// callers pass the name on to MoveToFreeName, which finds a free one.
std::string AsideTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    // When strftime returns 0 the buffer's contents are unspecified, so it is made an empty string
    // before being returned.
    if (std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts) == 0) buf[0] = '\0';
    return buf;
}

namespace {

// Checks for the target and renames in one step, so no other process can create the name in
// between. A taken name fails with EEXIST, which MoveToFreeName relies on.
int RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    (void)from;
    (void)to;
    errno = ENOSYS;  // a libc without renameat2 (the browser's): the caller looks first
    return -1;
#endif
}

}  // namespace

// Tries base, then base-1 up to base-999; with base and base-1 taken, the file ends up as base-2.
// `placed` is set only on success and `err` only on failure, which lets open() tell a failed move
// from a failed write before it.
bool MoveToFreeName(const std::string& from, const std::string& base, std::string& placed, int& err) {
    for (int i = 0; i < 1000; ++i) {
        const std::string name = i == 0 ? base : base + "-" + std::to_string(i);
        if (RenameNoReplace(from.c_str(), name.c_str()) == 0) {
            placed = name;
            return true;
        }
        if (errno == EEXIST) continue;
        // These two codes mean that the flagged rename is not supported here. Any other error,
        // such as a missing source or no permission, would come back for every name, so the search
        // ends at once.
        if (errno != EINVAL && errno != ENOSYS) {
            err = errno;
            return false;
        }
        // A file system that cannot refuse to replace: look before renaming.
        struct stat st {};
        // lstat rather than stat, so that a dangling link also counts as a taken name.
        if (::lstat(name.c_str(), &st) == 0) continue;
        if (::rename(from.c_str(), name.c_str()) == 0) {
            placed = name;
            return true;
        }
        err = errno;
        return false;
    }
    err = EEXIST;
    return false;
}

namespace {

// The random part keeps names apart even between games whose process ids match (two
// machines, or two containers, sharing one data directory).
std::string NewTemporaryName() {
    // Drawn once per process, on the first temporary.
    static const uint64_t salt = [] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device() ^ static_cast<uint64_t>(std::time(nullptr));
    }();
    // Atomic, so stores saving on different threads still get different numbers.
    static std::atomic<uint64_t> counter{0};
    const uint64_t n = ++counter;
    // The splitmix64 mixing steps. Each can be undone, so different counters in one process give
    // different results, while neighbouring counters give hex digits that look unrelated.
    uint64_t mix = salt + n * 0x9E3779B97F4A7C15ull;
    mix = (mix ^ (mix >> 30)) * 0xBF58476D1CE4E5B9ull;
    mix = (mix ^ (mix >> 27)) * 0x94D049BB133111EBull;
    mix ^= mix >> 31;
    // Sixteen digits, padded with zeros, and the terminator.
    char hex[17];
    (void)std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(mix));
    return std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::to_string(n) + "-" + hex;
}

// The process id in one of our temporaries' names, or 0 when the name is not one of ours.
long TemporaryWriter(const std::string& name) {
    const size_t prefix = std::strlen(kTemporaryPrefix);
    if (name.compare(0, prefix, kTemporaryPrefix) != 0) return 0;
    // Moves `at` past a run of digits and tells whether the run had 1 to 20 characters; 20 decimal
    // digits are enough for any 64-bit number.
    auto digits = [&](size_t& at, bool hex) {
        const size_t start = at;
        while (at < name.size() && (std::isdigit(static_cast<unsigned char>(name[at])) ||
                                    (hex && std::isxdigit(static_cast<unsigned char>(name[at])))))
            ++at;
        return at > start && at - start <= 20;
    };
    size_t at = prefix;
    const size_t pidStart = at;
    // The whole shape must match, so a stranger's file is never taken for ours:
    // prefs.txt.tmp-4711-3-00ab yields 4711, while prefs.txt.tmp-4711 or the same name with .bak
    // behind the hex yields 0.
    if (!digits(at, false) || at >= name.size() || name[at] != '-') return 0;
    long pid = 0;
    ParseWholeNumber(std::string_view(name).substr(pidStart, at - pidStart), pid);
    ++at;
    if (!digits(at, false) || at >= name.size() || name[at] != '-') return 0;
    ++at;
    if (!digits(at, true) || at != name.size()) return 0;
    return pid > 0 ? pid : 0;
}

// Signal 0 delivers nothing and only checks the target. EPERM means that the process exists but
// belongs to another user. The pid must be positive, since kill() reads zero and negative numbers
// as process groups.
bool ProcessExists(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// A temporary being written, synced and renamed by this process. While it exists its file
// is locked, which tells a game opening the same directory that the save is still live.
class Temporary {
public:
    // Closing the descriptor releases the lock, so the lock lasts through the caller's rename.
    // Unless placed() was called, the file is removed here, which covers every early return in
    // write() and its callers.
    ~Temporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty() && !placed_) ::unlink(path_.c_str());
    }
    // Creates a fresh temporary holding `data`, synced to disk. False with errno set.
    bool write(const std::string& directory, const std::string& data) {
        // A new round, with a new name, follows only when the name was taken or a clean-up removed
        // the file first; other errors end the attempt.
        for (int attempt = 0; attempt < 8; ++attempt) {
            const std::string path = directory + "/" + NewTemporaryName();
            // O_EXCL makes the call fail if anything has that name already, a link included, so no
            // existing file is ever written to.
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return false;
            }
            // File systems without locks still save; the cleaner then goes by age only.
            ::flock(fd, LOCK_EX);
            // The look must come after the lock. A clean-up holds the lock while it unlinks, so
            // once we have it the file is either gone, with a link count of 0, or will be left
            // alone as locked.
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {
                // Another game's clean-up took it between our create and our lock.
                ::close(fd);
                continue;
            }
            // Recorded before the data is written, so that the destructor also removes a
            // half-written file.
            fd_ = fd;
            path_ = path;
            if (!WriteAll(fd_, data) || ::fsync(fd_) != 0) return false;
            return true;
        }
        errno = EEXIST;
        return false;
    }
    const std::string& path() const { return path_; }
    void placed() { placed_ = true; }

private:
    int fd_ = -1;
    std::string path_;
    bool placed_ = false;
};

// Removes temporaries of saves that never finished. One is left alone while its file is
// locked (a save in progress), and while its writer still runs unless it is over a minute
// old; the old fixed name, which nobody locks, goes by age alone.
void RemoveStaleTemporaries(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    // Opening and unlinking go through this descriptor, so both act on the directory being listed
    // even if its path is renamed meanwhile.
    const int dirFd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const long writer = TemporaryWriter(name);
        if (writer == 0 && name != kOldTemporaryName) continue;
        // A link is refused and a pipe does not block; whatever is not a regular file is dropped
        // after the fstat below.
        int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            continue;
        }
        // Failure with EWOULDBLOCK means that somebody is saving. Any other failure means that
        // locks do not work here, and then only the age counts.
        const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!unlocked && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        // With a limit of 60 seconds, an unlocked file 30 seconds old goes only if its writer is
        // gone, while one 61 seconds old goes either way.
        const bool old = now - st.st_mtime > PreferenceStore::kStaleTemporarySeconds;
        const bool writerGone = unlocked && writer != 0 && !ProcessExists(writer);
        // Unlinked while the lock is still held; a writer waiting for that lock then sees the link
        // count of 0 and starts again under another name.
        if (old || writerGone) ::unlinkat(dirFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// `reason` is filled only for Unreadable, and open() takes a non-empty reason as the sign that the
// file must be moved aside.
struct FileRead {
    enum Outcome { Missing, Read, Unreadable } outcome = Missing;
    std::string text;
    std::string reason;  // why it is unreadable
};

// Reads prefs.txt only when it is a regular file of a sane size: a pipe, a device or a
// directory there is never opened for reading (so a FIFO cannot block the start), and a
// huge file is never loaded.
FileRead ReadSmallRegularFile(const std::string& path) {
    const auto tooBig = "it is larger than " + std::to_string(PreferenceStore::kMaxFileBytes) + " bytes";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        struct stat link {};
        // stat follows links and lstat does not: if both fail nothing is there, and if only stat
        // reports ENOENT the name is a dangling link.
        if (err == ENOENT && ::lstat(path.c_str(), &link) != 0) return {};
        if (err == ENOENT) return {FileRead::Unreadable, "", "it links to a file that does not exist"};
        return {FileRead::Unreadable, "", ErrorText(err)};
    }
    if (!S_ISREG(st.st_mode)) return {FileRead::Unreadable, "", "it is not a regular file"};
    if (st.st_size > static_cast<off_t>(PreferenceStore::kMaxFileBytes)) return {FileRead::Unreadable, "", tooBig};
    // O_NONBLOCK: should a pipe be swapped in after the look above, opening it still returns.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // The file vanished between the look and the open, which counts as missing, not as
        // damaged.
        if (err == ENOENT) return {};
        return {FileRead::Unreadable, "", ErrorText(err)};
    }
    FileRead result{FileRead::Read, "", ""};
    // Checked again on the open descriptor, since the path may name something else by now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {FileRead::Unreadable, "", "it is not a regular file"};
    }
    char buf[8192];
    // The size is checked again while reading, in case the file grows. The loop stops at the first
    // chunk past the limit, so at most 65536 + 8192 bytes are held.
    while (result.text.size() <= PreferenceStore::kMaxFileBytes) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = {FileRead::Unreadable, "", ErrorText(errno)};
            break;
        }
        if (n == 0) break;
        result.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (result.outcome == FileRead::Read && result.text.size() > PreferenceStore::kMaxFileBytes)
        result = {FileRead::Unreadable, "", tooBig};
    return result;
}

// Names at most ten lines: for twelve bad ones the text lists the first ten and ends with "and 2
// more".
std::string LineList(const std::vector<int>& lines) {
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (size_t i = 0; i < lines.size() && i < kMaxBadLinesNamed; ++i)
        text += (i ? ", " : "") + std::to_string(lines[i]);
    if (lines.size() > kMaxBadLinesNamed) text += " and " + std::to_string(lines.size() - kMaxBadLinesNamed) + " more";
    return text;
}

}  // namespace

// A failed save here still reports to the log, so a Log given to open() must outlive the store.
PreferenceStore::~PreferenceStore() { flush(); }

// Leaves out '=', '#', blanks and line ends, which would make a saved line read back differently.
// Plain ASCII ranges keep the answer independent of the locale.
bool PreferenceStore::IsValidKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

PreferenceStore::ParsedFile PreferenceStore::ParseGoodLines(const std::string& text) {
    ParsedFile parsed;
    size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (int number = 1; pos < text.size(); ++number) {
        // A line ends at LF, CRLF or a lone CR.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string trimmed = Trim(text.substr(pos, end - pos));
        // CRLF counts as one end, or each would add an empty line and shift the reported numbers.
        // In "A=1\r\nB=2" the first line ends at 3 and the next starts at 5; the last ends at 8,
        // the text's size, so `pos` becomes 9 and the loop stops.
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const size_t eq = trimmed.find('=');
        int value = 0;
        if (eq == std::string::npos) {
            parsed.badLines.push_back(number);
            continue;
        }
        std::string key = Trim(trimmed.substr(0, eq));
        if (!IsValidKey(key) || !ParseWholeNumber(Trim(trimmed.substr(eq + 1)), value)) {
            parsed.badLines.push_back(number);
            continue;
        }
        parsed.values[std::move(key)] = value;
    }
    return parsed;
}

bool PreferenceStore::Parse(const std::string& text, std::map<std::string, int>& out) {
    ParsedFile parsed = ParseGoodLines(text);
    if (!parsed.badLines.empty()) return false;
    out = std::move(parsed.values);
    return true;
}

// The map is sorted, so equal values always give the same text. ParseGoodLines skips the header as
// a comment.
std::string PreferenceStore::Format(const std::map<std::string, int>& values) {
    std::string text = "# Sumvale preferences: one KEY=VALUE a line\n";
    for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
    return text;
}

std::string PreferenceStore::defaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/sumvale";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/sumvale";
    // With neither variable usable the path is relative to the working directory.
    return ".local/share/sumvale";
}

std::map<std::string, int> PreferenceStore::Peek(const std::string& directory) {
    if (directory.empty()) return {};
    const FileRead file = ReadSmallRegularFile(directory + "/" + kFileName);
    if (file.outcome != FileRead::Read) return {};
    return ParseGoodLines(file.text).values;
}

std::string PreferenceStore::filePath() const { return isOpen() ? directory_ + "/" + kFileName : std::string(); }

void PreferenceStore::report(const std::string& problem) {
    {
        // The lock covers only the list and its counter; it is released before the log is called,
        // so a slow log does not hold up problems().
        std::lock_guard lock(problemsMutex_);
        if (problems_.size() < kMaxProblems) problems_.push_back(problem);
        else ++problemsNotKept_;
    }
    if (log_) log_->error(problem);
}

std::vector<std::string> PreferenceStore::problems() const {
    std::lock_guard lock(problemsMutex_);
    std::vector<std::string> list = problems_;
    if (problemsNotKept_ > 0)
        list.push_back(std::to_string(problemsNotKept_) + " more preference problems (see the log)");
    return list;
}

bool PreferenceStore::open(const std::string& directory, Log* log) {
    log_ = log;
    if (directory.empty()) return false;
    std::error_code made, checked;
    std::filesystem::create_directories(directory, made);
    // The directory's presence decides, not the result of creating it; `made` only adds a reason
    // to the message.
    if (!std::filesystem::is_directory(directory, checked)) {
        report("cannot create the data directory " + directory + (made ? ": " + made.message() : std::string()));
        return false;
    }
    // From here on isOpen() is true and filePath() has a value, which the steps below need.
    directory_ = directory;
    RemoveStaleTemporaries(directory_);
    const std::string path = filePath();
    const std::string asideBase = path + ".corrupt-" + AsideTimestamp();

    std::map<std::string, int> loaded;
    const FileRead file = ReadSmallRegularFile(path);
    std::string unreadable = file.reason;
    if (file.outcome == FileRead::Read) {
        ParsedFile parsed = ParseGoodLines(file.text);
        loaded = std::move(parsed.values);
        // Without a single good value there is nothing to rewrite, so the file is moved aside
        // whole, as an unreadable one is. A file of only comments and empty lines has no bad lines
        // and is just an empty store.
        if (!parsed.badLines.empty() && loaded.empty()) {
            unreadable = "no line of it reads (" + LineList(parsed.badLines) + ")";
        } else if (!parsed.badLines.empty()) {
            // Keep the file as it was, then put the good values back in its place.
            Temporary copy;
            std::string aside;
            int err = 0;
            if (copy.write(directory_, file.text) && MoveToFreeName(copy.path(), asideBase, aside, err)) {
                copy.placed();
                SyncDirectory(directory_);
                // Makes the save() at the end replace prefs.txt with the good values. If the copy
                // fails this is not set, so the damaged file is not rewritten on its account.
                dirty_ = true;
                report("preferences file " + path + " had unreadable " + LineList(parsed.badLines) +
                       "; kept the other values, and the file as it was as " + aside);
            } else {
                // Still 0 when the write failed before any move was tried; the reason is then in
                // errno.
                if (err == 0) err = errno;
                report("preferences file " + path + " has unreadable " + LineList(parsed.badLines) +
                       "; kept the other values, but could not keep a copy of the file: " + ErrorText(err));
            }
        }
    }
    if (!unreadable.empty()) {
        std::string aside;
        int err = 0;
        // A rename moves whatever has the name, be it a link, a pipe or a directory, without
        // reading it. If it fails, the store still opens, with no values from the file.
        if (MoveToFreeName(path, asideBase, aside, err)) {
            SyncDirectory(directory_);
            report("preferences file was unreadable (" + unreadable + "); kept it as " + aside + " and started afresh");
        } else {
            report("preferences file " + path + " is unreadable (" + unreadable +
                   ") and could not be moved aside: " + ErrorText(err));
        }
    }
    // Values set before opening win over the file's.
    if (!values_.empty()) dirty_ = true;
    for (auto& [key, value] : values_) loaded[key] = value;
    values_ = std::move(loaded);
    revision_ = ++lastRevision;
    // A failed save does not make open() fail: the problem is reported and the store stays dirty
    // for a later flush().
    if (dirty_) save();
    return true;
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

// False covers both a refused key and an unchanged value, and in both cases the callers skip the
// save.
bool PreferenceStore::assign(const std::string& key, int value) {
    if (!IsValidKey(key)) {
        report("preference key refused: \"" + key + "\"");
        return false;
    }
    // A new key counts as a change whatever its value, so setting an absent key to 0 is still
    // recorded and saved.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return false;
    it->second = value;
    dirty_ = true;
    revision_ = ++lastRevision;
    changedKeys_.insert(key);
    return true;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    if (assign(key, value) && isOpen()) save();
}

void PreferenceStore::setInts(const std::map<std::string, int>& values) {
    bool changed = false;
    // assign() stands first so that it runs for each entry; behind `changed ||` it would be
    // skipped after the first change. A refused key does not keep the others from being set.
    for (const auto& [key, value] : values) changed = assign(key, value) || changed;
    if (changed && isOpen()) save();
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::deleteKey(const std::string& key) {
    // Deleting an absent key leaves the revision, the changed keys and the file as they are.
    if (values_.erase(key) == 0) return;
    changedKeys_.insert(key);
    dirty_ = true;
    revision_ = ++lastRevision;
    if (isOpen()) save();
}

bool PreferenceStore::flush() {
    if (!dirty_ || !isOpen()) return true;
    return save();
}

bool PreferenceStore::save() {
    const std::string path = filePath();
    const std::string text = Format(values_);
    if (text.size() > kMaxFileBytes) {
        // It could not be read back; the last file that could stays.
        report("preferences not saved to " + path + ": they have grown past " + std::to_string(kMaxFileBytes) +
               " bytes");
        return false;
    }
    Temporary tmp;
    // The temporary lies in the same directory as the target, so the rename stays within one file
    // system and replaces the old file in one step. Whichever call fails leaves its errno, which
    // is copied before anything else can overwrite it.
    if (!tmp.write(directory_, text) || std::rename(tmp.path().c_str(), path.c_str()) != 0) {
        const int err = errno;
        report("could not save preferences to " + path + ": " + ErrorText(err));
        return false;
    }
    tmp.placed();
    // The rename is durable only once the directory entry is on disk.
    SyncDirectory(directory_);
    // Reached only after the rename; each earlier return leaves the flag set, so the next flush()
    // or change tries again.
    dirty_ = false;
    return true;
}

}  // namespace engine
