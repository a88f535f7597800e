#include "engine/prefs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.hpp"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.txt";

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool ParseValue(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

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

bool SyncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

// A set-aside file is never overwritten by a later one from the same second.
std::string FreeAsideName(const std::string& base) {
    std::string name = base;
    for (int i = 1; std::filesystem::symlink_status(name).type() != std::filesystem::file_type::not_found; ++i)
        name = base + "-" + std::to_string(i);
    return name;
}

}  // namespace

PreferenceStore::~PreferenceStore() { flush(); }

bool PreferenceStore::IsValidKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool PreferenceStore::Parse(const std::string& text, std::map<std::string, int>& out) {
    std::map<std::string, int> values;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        size_t eq = trimmed.find('=');
        if (eq == std::string::npos) return false;
        std::string key = Trim(trimmed.substr(0, eq));
        int value = 0;
        if (!IsValidKey(key) || !ParseValue(Trim(trimmed.substr(eq + 1)), value)) return false;
        values[key] = value;
    }
    out = std::move(values);
    return true;
}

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
    return ".local/share/sumvale";
}

std::string PreferenceStore::filePath() const { return isOpen() ? directory_ + "/" + kFileName : std::string(); }

bool PreferenceStore::open(const std::string& directory, Log* log) {
    log_ = log;
    if (directory.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (!std::filesystem::is_directory(directory, ec)) {
        if (log_) log_->error("cannot create the data directory " + directory);
        return false;
    }
    directory_ = directory;
    const std::string path = filePath();
    // A save cut short leaves only its temporary file; the real one is intact.
    std::filesystem::remove(path + ".tmp", ec);

    std::map<std::string, int> loaded;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    if (type != std::filesystem::file_type::not_found) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        bool readable = false;
        if (in && type != std::filesystem::file_type::directory) {
            text << in.rdbuf();
            readable = !in.bad();
        }
        if (!readable || !Parse(text.str(), loaded)) {
            loaded.clear();
            const std::string aside = FreeAsideName(path + ".corrupt-" + Timestamp());
            if (std::rename(path.c_str(), aside.c_str()) == 0) {
                if (log_) log_->error("preferences file was unreadable; kept it as " + aside + " and started afresh");
            } else if (log_) {
                log_->error("preferences file " + path + " is unreadable and could not be moved aside: " +
                            std::strerror(errno));
            }
        }
    }
    // Values set before opening win over the file's, and are saved with the next flush.
    for (auto& [key, value] : values_) loaded[key] = value;
    dirty_ = !values_.empty();
    values_ = std::move(loaded);
    return true;
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    if (!IsValidKey(key)) {
        if (log_) log_->error("preference key refused: \"" + key + "\"");
        return;
    }
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

bool PreferenceStore::flush() {
    if (!dirty_ || !isOpen()) return true;
    const std::string path = filePath();
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        ok = WriteAll(fd, Format(values_)) && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
    }
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int err = errno;
        ::unlink(tmp.c_str());
        if (log_) log_->error("could not save preferences to " + path + ": " + std::strerror(err));
        return false;
    }
    // The rename is durable only once the directory entry is on disk.
    SyncDirectory(directory_);
    dirty_ = false;
    return true;
}

}  // namespace engine
