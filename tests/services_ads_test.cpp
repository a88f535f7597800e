// AdsManager's start-up and rewarded-video flow, driven through the fake ad service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "engine/platform.hpp"
#include "engine/world.hpp"
#include "services/ad_service.hpp"
#include "services/ads_manager.hpp"
#include "services/services.hpp"
#include "support/fake_services.hpp"

using namespace corvane::Sumvale;
using Utils::AdsManager;
using Utils::FakeAdService;

namespace {

// The fixture puts a fake ad service and the world's platform and log into the shared Services,
// then builds a GameManager and an AdsManager on one node. Tests play the ad network's part by
// calling finishLoading, earnReward and close on the fake videos.
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Utils::Services::Reset();
        Utils::Services::Current().ads = &service;
        Utils::Services::Current().platform = &world.platform();
        Utils::Services::Current().log = &world.log();
        world.log().setCapture(true);
        world.setDrawingEnabled(false);
        engine::Node& node = world.createScene("game").createNode("GameManager");
        game = &node.addComponent<Core::GameManager>();
        ads = &node.addComponent<AdsManager>();
        ads->androidRewardedId = "android-unit";
        ads->iosRewardedId = "ios-unit";
        game->adsManager = ads;
        // One frame runs the components' start-up, so a test body begins after the ad service has
        // been configured and initialised. The unit ids are set before it.
        world.runFrame(1.0f / 60);
    }
    // Services is shared by the tests of the program, so its pointers to this fixture's service
    // and world are cleared before those members die.
    void TearDown() override { Utils::Services::Reset(); }

    // A video that has loaded, as the game would have it before offering a reward.
    Utils::FakeRewardedVideo& loadedVideo() {
        ads->InitVideoReward();
        // InitVideoReward creates a video through the service, so the newest one is the video the
        // manager now holds.
        Utils::FakeRewardedVideo* video = service.latest();
        video->finishLoading();
        return *video;
    }

    FakeAdService service;  // outlives the videos the world's AdsManager holds
    engine::World world;
    Core::GameManager* game = nullptr;
    AdsManager* ads = nullptr;
    int rewards = 0;
    // Counts its calls, so a test can tell a reward paid twice from one paid once.
    std::function<void()> reward = [this] { ++rewards; };
};

}  // namespace

TEST_F(AdsManagerTest, SetUpConfiguresTheTestDeviceAndInitialisesWithoutLoading) {
    ASSERT_EQ(service.configurations.size(), 1u);
    const std::vector<std::string>& devices = service.configurations[0].testDeviceIds;
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].size(), 32u);
    EXPECT_EQ(devices[0].find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(service.initializations, 1);
    EXPECT_TRUE(service.createdUnits.empty()) << "nothing loads the first video";
}

TEST_F(AdsManagerTest, ShowInterRunsTheCallbackAtOnce) {
    ads->ShowInter();
    game->ShowAdsInter(reward);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(service.createdUnits.empty());
}

TEST_F(AdsManagerTest, UnitFollowsPlatformUnlessTheTestUnitIsChosen) {
    world.platform().setRuntimePlatform(engine::RuntimePlatform::Android);
    ads->InitVideoReward();
    world.platform().setRuntimePlatform(engine::RuntimePlatform::IPhonePlayer);
    ads->InitVideoReward();
    // The flag wins over the platform: the runtime is still IPhonePlayer here, yet the third unit
    // asked for is the test one.
    ads->isTestAdUnit = true;
    ads->InitVideoReward();
    EXPECT_EQ(service.createdUnits, (std::vector<std::string>{"android-unit", "ios-unit", "fake-test-unit"}));
    EXPECT_EQ(service.latest()->loadRequests, 1);
}

TEST_F(AdsManagerTest, NothingLoadedGrantsTheRewardAtOnce) {
    ads->ShowVideoReward(reward);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(game->IsVideoRewardReady());
    ads->InitVideoReward();  // loading, not loaded yet
    ads->ShowVideoReward(reward);
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(service.latest()->shows, 0);
}

TEST_F(AdsManagerTest, WatchedVideoRewardsOnCloseAndLoadsTheNext) {
    Utils::FakeRewardedVideo& video = loadedVideo();
    EXPECT_TRUE(game->IsVideoRewardReady());
    ads->ShowVideoReward(reward);
    EXPECT_EQ(video.shows, 1);
    // Earning and closing are separate events. Earning pays nothing by itself; the close pays the
    // reward and starts loading a second video, hence the two created units below.
    video.earnReward();
    EXPECT_EQ(rewards, 0) << "the reward waits for the close";
    video.close();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads->allowGettingReward);
    EXPECT_FALSE(game->IsVideoRewardReady());
    EXPECT_EQ(service.createdUnits.size(), 2u);
    // Only the first video's address is compared, not its contents, since the manager has moved on
    // to a new one.
    EXPECT_NE(service.latest(), &video);
    EXPECT_EQ(service.latest()->loadRequests, 1);
}

TEST_F(AdsManagerTest, VideoClosedEarlyGivesNoReward) {
    Utils::FakeRewardedVideo& video = loadedVideo();
    ads->ShowVideoReward(reward);
    video.close();
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(ads->allowGettingReward);
    EXPECT_EQ(service.createdUnits.size(), 2u) << "a new video starts loading";
    // The next one, watched through, pays the callback stored by the latest request only.
    Utils::FakeRewardedVideo& next = *service.latest();
    next.finishLoading();
    ads->ShowVideoReward(reward);
    next.earnReward();
    next.close();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, NullAdServiceNeverLoadsSoRewardsAreImmediate) {
    Utils::NullAdService none;
    Utils::Services::Current().ads = &none;
    ads->InitVideoReward();
    ASSERT_TRUE(ads->RewardedAd);
    EXPECT_FALSE(ads->RewardedAd->isLoaded());
    ads->ShowVideoReward(reward);
    EXPECT_EQ(rewards, 1);
    // The null service is a local of this test and goes before the fixture's world does, so the
    // video it made is dropped here rather than left for the manager to release later.
    ads->RewardedAd.reset();
}
