/*
 * Builds the local backends on one world and lends their addresses to the shared Services entry,
 * so this object must outlive whatever reads them there.
 */
#include "services/os/local_services.hpp"

#include "engine/world.hpp"
#include "services/services.hpp"

namespace corvane::Sumvale::Utils {

LocalServices::LocalServices(engine::World& world, Options options)
    : world_(world),
      analytics_(options.dataDirectory),
      remoteConfig_(world.mainThread(), options.remoteConfigSource, options.limits),
      dependencyChecker_(world.mainThread(), options.dataDirectory) {}

LocalServices::~LocalServices() {
    // If another bundle was installed since, its pointers must survive this one's end.
    if (installed()) Services::Reset();
}

void LocalServices::install() {
    Services& s = Services::Current();
    s.analytics = &analytics_;
    s.remoteConfig = &remoteConfig_;
    s.dependencyChecker = &dependencyChecker_;
    s.ads = &ads_;
    s.platform = &world_.platform();
    s.log = &world_.log();
}

// The analytics address stands for the whole set.
bool LocalServices::installed() const { return Services::Current().analytics == &analytics_; }

}  // namespace corvane::Sumvale::Utils
