/*
 * Lets a test finish by hand what real services finish in their own time. Fetches and dependency
 * checks park their callback until the matching complete call runs it, while a rewarded video's
 * handlers fire from the methods a test calls on it. The ad service and its videos share one raw
 * pointer to the newest video, which the videos' constructor and destructor keep up to date.
 */
#include "support/fake_services.hpp"

#include "engine/audio.hpp"

namespace corvane::Sumvale::Utils {

// A failed send leaves `events` untouched, and `failure` stays in force until the test clears it.
bool FakeAnalyticsService::logEvent(const std::string& name, const std::vector<EventParam>& params, std::string& err) {
    if (failure) {
        err = *failure;
        return false;
    }
    events.push_back({name, params});
    return true;
}

// Only one callback is kept: a second fetch before completion replaces the first, which then never
// runs.
void FakeRemoteConfigService::fetch(std::chrono::seconds cacheExpiration, FetchCallback done) {
    fetchExpirations.push_back(cacheExpiration);
    status = FetchStatus::Pending;
    pending_ = std::move(done);
}

void FakeRemoteConfigService::completeFetch(FetchStatus outcome, std::map<std::string, std::string> values,
                                            bool completed) {
    status = outcome;
    // Values passed with any other outcome are dropped, and the previously fetched ones stay.
    if (outcome == FetchStatus::Success) fetched_ = std::move(values);
    FetchCallback done = std::move(pending_);
    // Cleared before the call, so fetchInFlight() is already false inside the callback and a new
    // fetch started there is not wiped out.
    pending_ = nullptr;
    if (done) done(completed);
}

bool FakeRemoteConfigService::activate() {
    ++activations;
    // Fetched values reach getString() only from here on. The whole map is replaced, so a key
    // missing from the new one falls back to its default.
    active_ = fetched_;
    return true;
}

std::string FakeRemoteConfigService::getString(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    for (const auto& [k, v] : defaults)
        if (k == key) return std::to_string(v);
    return {};
}

void FakeDependencyChecker::complete(DependencyStatus status) {
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (done) done(status);
}

FakeRewardedVideo::FakeRewardedVideo(FakeAdService& service, std::string id)
    : unitId(std::move(id)), service_(service) {
    service_.latest_ = this;
}

FakeRewardedVideo::~FakeRewardedVideo() {
    // A replacement may be created before the old video dies; the check keeps the old one from
    // clearing the pointer to the new.
    if (service_.latest_ == this) service_.latest_ = nullptr;
}

void FakeRewardedVideo::finishLoading() {
    // Set before the handler runs, so isLoaded() is already true inside it.
    loaded = true;
    if (onAdLoaded) onAdLoaded();
}

void FakeRewardedVideo::earnReward() {
    if (onUserEarnedReward) onUserEarnedReward();
}

void FakeRewardedVideo::close() {
    loaded = false;
    // The handler may replace (and retire) this video: keep the callback alive while it runs.
    auto closed = onAdClosed;
    // This video may be gone once the handler returns, so no member is touched after this.
    if (closed) closed();
}

void FakeAdService::initialize(std::function<void()> onInitialized) {
    ++initializations;
    // Calls back before initialize() itself returns.
    if (onInitialized) onInitialized();
}

std::unique_ptr<RewardedVideo> FakeAdService::createRewardedVideo(const std::string& adUnitId) {
    createdUnits.push_back(adUnitId);
    return std::make_unique<FakeRewardedVideo>(*this, adUnitId);
}

FakeRewardedVideo* FakeAdService::latest() const { return latest_; }

std::shared_ptr<const engine::AudioClip> FakeSpeechService::synthesize(const std::string& text,
                                                                       const Voice& /*voice*/) {
    {
        // The lock covers just the shared list; the clip is local to each call.
        std::lock_guard lock(mutex_);
        texts_.push_back(text);
    }
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "speech";
    clip->samples.assign(4410, 0.25f);
    return clip;
}

std::vector<std::string> FakeSpeechService::texts() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so a test can read it while other threads go on adding.
    return texts_;
}

}  // namespace corvane::Sumvale::Utils
