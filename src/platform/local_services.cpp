/*
 * Builds one set of local backends around the engine's world and lends their addresses to
 * Services::Current(), keeping ownership, so the set must live as long as those pointers are used.
 */
#include "platform/local_services.hpp"

#include "engine/world.hpp"
#include "platform/platform_records.hpp"
#include "platform/platform_speech.hpp"
#include "platform/wall_clocks.hpp"
#include "services/services.hpp"

namespace corvane::Sumvale::Utils {

LocalServices::LocalServices(engine::World& world, Options options)
    : world_(world),
      analytics_(options.dataDirectory),
      remoteConfig_(world.mainThread(), options.remoteConfigSource, options.limits),
      dependencyChecker_(world.mainThread(), options.dataDirectory),
      speech_(MakePlatformSpeech()) {
    std::string unopened;  // the store has logged why
    records_ = OpenPlatformRecords(options.dataDirectory, &world.log(), unopened);
    if (options.fixedClockStartMs >= 0)
        clock_ = std::make_unique<FrameWallClock>(options.fixedClockStartMs, world.clock());
    else clock_ = std::make_unique<SystemWallClock>();
}

LocalServices::~LocalServices() {
    // The members still exist here, so the pointers are cleared before what they name is
    // destroyed; if another set was installed since, its pointers stay.
    if (installed()) Services::Reset();
}

void LocalServices::install() {
    Services& s = Services::Current();
    s.analytics = &analytics_;
    s.remoteConfig = &remoteConfig_;
    s.dependencyChecker = &dependencyChecker_;
    s.ads = &ads_;
    s.speech = speech_.get();
    s.platform = &world_.platform();
    s.log = &world_.log();
    s.records = records_.get();
    s.clock = clock_.get();
}

// The analytics address stands for the whole set, because install() replaces it together with the
// others.
bool LocalServices::installed() const { return Services::Current().analytics == &analytics_; }

}  // namespace corvane::Sumvale::Utils
