/*
 * Reports the machine, operating system and screen size, escapes text for URLs, and carries out
 * two outward requests: opening a URL and vibrating. Each request is first noted in a list and
 * then handed to a replaceable backend; the take functions give that list away and leave it empty.
 * A new Platform starts with an opener that launches nothing, so a browser appears only once
 * setUrlOpener has installed one such as DesktopUrlOpener. That one checks the URL, then starts
 * xdg-open as a child process.
 */
#include "engine/platform.hpp"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <thread>

extern char** environ;

namespace engine {

namespace {

std::string OsReleasePrettyName() {
    // The first file that has the key wins; one that is missing or lacks the key falls through to
    // the next.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        FILE* in = std::fopen(path, "r");
        if (!in) continue;
        char buffer[512];
        std::string value;
        bool found = false;
        while (!found && std::fgets(buffer, sizeof buffer, in)) {
            std::string line = buffer;
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            value = line.substr(12);
            found = true;
        }
        (void)std::fclose(in);
        if (found) {
            // Only a matching pair is stripped, and the size test keeps a lone quote from counting
            // as both ends.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return "";
}

}  // namespace

bool RecordingUrlOpener::open(const std::string&) { return true; }

bool DesktopUrlOpener::IsAllowedScheme(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    if (scheme != "mailto" && scheme != "http" && scheme != "https") return false;
    // A raw control byte (a NUL above all) would cut or bend the argument.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// The URL is an argument of its own, so no shell splits it at spaces or '&' on the way to
// xdg-open.
std::vector<std::string> DesktopUrlOpener::BuildArgv(const std::string& url) { return {"xdg-open", url}; }

bool DesktopUrlOpener::open(const std::string& url) {
    if (!IsAllowedScheme(url)) return false;
    return spawn(BuildArgv(url));
}

// True means the child was started, not that it managed to open anything.
bool DesktopUrlOpener::spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // These pointers borrow the strings of argv, which must stay unchanged until the spawn call
    // returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reaped off the main thread: the opener may take its time.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait; giving up then would leave the finished child as a
        // zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

Platform::Platform() : opener_(std::make_unique<RecordingUrlOpener>()) {
    utsname info{};
    if (uname(&info) == 0) {
        deviceModel_ = info.machine;
        operatingSystem_ = std::string(info.sysname) + " " + info.release;
    }
    std::string pretty = OsReleasePrettyName();
    // Both sources together read like "Name 12 (Linux 6.1)"; if uname failed, the pretty name
    // stands alone.
    if (!pretty.empty()) operatingSystem_ = operatingSystem_.empty() ? pretty : pretty + " (" + operatingSystem_ + ")";
}

Platform::~Platform() = default;

// The match is exact and case-sensitive, and `out` is untouched on failure.
bool Platform::ParseRuntimePlatform(const std::string& name, RuntimePlatform& out) {
    static const std::pair<const char*, RuntimePlatform> kNames[] = {
        {"desktop", RuntimePlatform::Desktop},
        {"android", RuntimePlatform::Android},
        {"ios", RuntimePlatform::IPhonePlayer},
        {"web", RuntimePlatform::WebGL},
    };
    for (const auto& [text, platform] : kNames)
        if (name == text) {
            out = platform;
            return true;
        }
    return false;
}

std::string Platform::RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Desktop: return "desktop";
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::IPhonePlayer: return "ios";
        case RuntimePlatform::WebGL: return "web";
    }
    // Reached only by a value outside the enumerators above.
    return "desktop";
}

void Platform::setScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

std::string Platform::EscapeUrl(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    // Form-style escaping: a space becomes '+', control and non-ASCII bytes and the
    // characters that mean something in a URL become %xx, everything else stays.
    static const std::string kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string out;
    // Worst case, every byte becomes three characters.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (c == ' ') {
            out += '+';
        } else if (c < 32 || c > 126 || kReserved.find(static_cast<char>(c)) != std::string::npos) {
            out += '%';
            // High half first: '&' is 0x26 and gives "%26". A '%' is escaped too, so escaping
            // "%20" again gives "%2520".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool Platform::openUrl(const std::string& url) {
    // Noted before the opener runs, so a refused URL is listed as well.
    opened_.push_back(url);
    return opener_ ? opener_->open(url) : true;
}

std::vector<std::string> Platform::takeOpenedUrls() {
    std::vector<std::string> taken;
    taken.swap(opened_);
    return taken;
}

void Platform::setUrlOpener(std::unique_ptr<UrlOpener> opener) {
    // Null brings back the recording opener, so opener_ is never left empty here.
    opener_ = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

void Platform::vibrate(int milliseconds) {
    // Real play never takes them: only the latest few are kept.
    constexpr size_t kKeptVibrations = 64;
    // The 65th call drops the oldest entry, keeping the list at 64.
    if (vibrations_.size() >= kKeptVibrations) vibrations_.erase(vibrations_.begin());
    vibrations_.push_back(milliseconds);
    if (vibrator_) vibrator_(milliseconds);
}

std::vector<int> Platform::takeVibrations() {
    std::vector<int> taken;
    taken.swap(vibrations_);
    return taken;
}

}  // namespace engine
