/*
 * Gets key-value settings from a URL or a local file and serves them as text. fetch loads on a
 * background worker, finish then keeps the result in fetched_, and activate moves it into active_,
 * where getString looks before the defaults. A download therefore changes no value that getString
 * gives until activate is called.
 */
#include "platform/local_remote_config_service.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/main_thread_queue.hpp"
#include "platform/http_get.hpp"

namespace corvane::Sumvale::Utils {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

RemoteDocument failed(std::string why) {
    RemoteDocument d;
    d.error = std::move(why);
    return d;
}

RemoteDocument readFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking open and a regular-file check: a FIFO or device must not hang the worker.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failed("cannot open " + path + ": " + std::strerror(errno));
    struct stat st {};
    // Checked on the open descriptor, so the test and the reads concern the same file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(path + " is not a regular file");
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            return failed("cannot read " + path + ": " + why);
        }
        if (n == 0) break;
        // Counted while reading, so a file that grows is bounded too; exactly maxBytes is still
        // accepted.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return failed(HttpTooLarge(maxBytes));
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return LocalRemoteConfigService::Parse(text);
}

RemoteDocument readUrl(const std::string& url, const RemoteFetchLimits& limits) {
    HttpReply reply = HttpGet(url, limits.timeout, limits.maxBytes);
    if (!reply.ok) return failed(std::move(reply.error));
    return LocalRemoteConfigService::Parse(reply.body);
}

}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService(engine::MainThreadQueue& queue, std::string source,
                                                   RemoteFetchLimits limits)
    : queue_(queue), source_(std::move(source)), limits_(limits) {}

LocalRemoteConfigService::~LocalRemoteConfigService() = default;

// All or nothing: one value of another kind, such as true, null or a list, rejects the whole
// document, and the values gathered so far are dropped. An empty object is accepted.
RemoteDocument LocalRemoteConfigService::Parse(const std::string& text) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return failed("malformed document: not JSON (error at byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        return failed("malformed document: not JSON");
    }
    if (!document.is_object()) return failed("malformed document: not a JSON object");
    RemoteDocument out;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) out.values[key] = value.get<std::string>();
        else if (value.is_number()) out.values[key] = value.dump();
        else
            return failed("malformed document: the value of " + PrintableExcerpt(key) +
                          " is neither a number nor a text");
    }
    out.ok = true;
    return out;
}

RemoteDocument LocalRemoteConfigService::Load(const std::string& source, const RemoteFetchLimits& limits) {
    if (source.empty()) return failed("no network: no remote configuration source is set");
    if (startsWithNoCase(source, "http://") || startsWithNoCase(source, "https://")) return readUrl(source, limits);
    return readFile(source, limits.maxBytes);
}

void LocalRemoteConfigService::setDefaults(const Defaults& defaults) {
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = std::to_string(value);
}

void LocalRemoteConfigService::fetch(std::chrono::seconds cacheExpiration, FetchCallback done) {
    status_ = FetchStatus::Pending;
    // The queued functions capture this and may run after the service is gone; each tests the weak
    // pointer first and does nothing once it has expired.
    std::weak_ptr<bool> alive = alive_;
    // With an expiration of 3600 s, a success 600 s ago skips the download; an expiration of 0
    // always downloads.
    const bool fresh = lastSuccess_ && cacheExpiration.count() > 0 &&
                       std::chrono::steady_clock::now() - *lastSuccess_ < cacheExpiration;
    if (fresh) {
        queue_.post([this, alive, done = std::move(done)] {
            if (alive.expired()) return;
            status_ = FetchStatus::Success;
            error_.clear();
            if (done) done(true);
        });
        return;
    }
    queue_.runInBackground(
        [this, alive, source = source_, limits = limits_, done = std::move(done)]() mutable -> std::function<void()> {
            // On the worker only the captured copies are used; members are touched in the returned
            // function.
            RemoteDocument document = Load(source, limits);
            return [this, alive, document = std::move(document), done = std::move(done)]() mutable {
                if (alive.expired()) return;
                finish(std::move(document));
                if (done) done(true);
            };
        });
}

// A failure leaves fetched_, active_ and lastSuccess_ as they were, so earlier values stay in use
// and a failure does not start a new cache period.
void LocalRemoteConfigService::finish(RemoteDocument document) {
    if (!document.ok) {
        status_ = FetchStatus::Failure;
        error_ = std::move(document.error);
        return;
    }
    status_ = FetchStatus::Success;
    error_.clear();
    fetched_ = std::move(document.values);
    lastSuccess_ = std::chrono::steady_clock::now();
}

// False means nothing new has arrived since the last activation. The new set replaces the old one
// whole, so a key it lacks falls back to its default.
bool LocalRemoteConfigService::activate() {
    if (!fetched_) return false;
    active_ = std::move(*fetched_);
    // A moved-from optional still holds a value; without the reset a second call would replace
    // active_ with whatever the move left behind.
    fetched_.reset();
    return true;
}

// An active value wins even when it is empty text; an unknown key gives an empty string.
std::string LocalRemoteConfigService::getString(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace corvane::Sumvale::Utils
