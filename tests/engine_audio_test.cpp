/*
 * Checks the mixer by pulling samples from it directly and comparing them with sums worked out by
 * hand. Two sources in one world are given clips of known values, and each pull moves their voices
 * forward, so successive pulls in a test hear successive stretches of sound. Most expected values
 * follow from clip value times volume, with the clip's length deciding when it falls silent. One
 * test steps time through a device without sound output, and another mixes on a second thread
 * while sources come and go.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// At this rate one frame is one millisecond, so 200 frames are 0.2 s.
constexpr int kRate = 1000;

// A flat clip makes the expected sum independent of the position within it; the length alone
// decides when it ends.
std::shared_ptr<const AudioClip> Constant(float value, size_t samples, const char* name = "c") {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->samples.assign(samples, value);
    return clip;
}

// The order of the members matters: the world must exist before the scene, and the scene before
// the two sources that refer into it.
struct AudioFixture : ::testing::Test {
    World world;
    Scene& scene = world.createScene("s");
    AudioSource& a = scene.createNode("a").addComponent<AudioSource>();
    AudioSource& b = scene.createNode("b").addComponent<AudioSource>();

    std::vector<float> Mix(int frames, int channels = 1, int rate = kRate) {
        // Starts from 99, far outside the valid range, so a sample the mixer failed to overwrite
        // would show.
        std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
        world.audio().mix(out.data(), frames, channels, rate);
        return out;
    }
};

TEST_F(AudioFixture, MixSumsVoicesTimesVolumeAndClamps) {
    struct Case {
        float valueA, volumeA, valueB, volumeB;
        bool muteB;
        float expected;
    };
    // The second and third rows add up to 1.8 and -1.8 and are cut to 1 and -1. In the last, b is
    // muted, which leaves 0.25 * 0.5 = 0.125.
    const Case cases[] = {
        {0.25f, 1.0f, 0.5f, 0.5f, false, 0.5f},
        {0.9f, 1.0f, 0.9f, 1.0f, false, 1.0f},
        {-0.9f, 1.0f, -0.9f, 1.0f, false, -1.0f},
        {0.25f, 0.5f, 0.5f, 1.0f, true, 0.125f},
    };
    for (const Case& c : cases) {
        a.setClip(Constant(c.valueA, 100));
        a.setVolume(c.volumeA);
        b.setClip(Constant(c.valueB, 100));
        b.setVolume(c.volumeB);
        b.setMute(c.muteB);
        a.play();
        b.play();
        // Four frames of two channels are eight values, and the one-channel clip must reach both
        // channels at full level.
        for (float v : Mix(4, 2)) EXPECT_FLOAT_EQ(v, c.expected) << c.valueA << " + " << c.valueB;
    }
}

TEST_F(AudioFixture, OneShotsOverlapFollowTheSourceVolumeAndEnd) {
    std::vector<std::pair<std::string, float>> heard;
    a.onOneShot = [&](const AudioClip& clip, float scale) { heard.emplace_back(clip.name, scale); };
    a.setVolume(0.8f);
    a.playOneShot(Constant(0.5f, 4, "long"));
    a.playOneShot(Constant(0.5f, 2, "short"), 0.5f);
    // The callback gets the scale passed to playOneShot, without the source's volume of 0.8.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, float>>{{"long", 1.0f}, {"short", 0.5f}}));
    EXPECT_TRUE(a.isPlaying());
    EXPECT_EQ(world.audio().voiceCount(), 2u);

    auto out = Mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.8f * (0.5f + 0.25f));
    a.setVolume(0.4f);  // a new volume reaches the effects still sounding
    // One sample of each clip is already used, so the short one has one left and the long one
    // three; the fourth frame is silent.
    out = Mix(4);
    EXPECT_FLOAT_EQ(out[0], 0.4f * 0.75f);
    EXPECT_FLOAT_EQ(out[1], 0.4f * 0.5f);  // the short one has run out
    EXPECT_FLOAT_EQ(out[2], 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(out[3], 0.0f);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioFixture, StopSilencesTheClipAndEveryOneShot) {
    a.setClip(Constant(0.1f, 100));
    a.play();
    a.playOneShot(Constant(0.1f, 100));
    a.playOneShot(Constant(0.1f, 100));
    b.playOneShot(Constant(0.2f, 100));
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    // Had any of a's three voices survived, the sum would be 0.3 or more.
    for (float v : Mix(3)) EXPECT_FLOAT_EQ(v, 0.2f);  // the other source goes on
}

TEST_F(AudioFixture, ClipsEndInHeadlessTimeUnlessLooping) {
    NullAudioDevice device;
    ASSERT_TRUE(device.start(world.audio()));
    a.setClip(Constant(0.1f, kRate));  // one second
    b.setClip(Constant(0.1f, kRate));
    b.setLoop(true);
    a.play();
    b.play();
    device.advance(0.75f);
    EXPECT_TRUE(a.isPlaying());
    // 1.25 s in total, past the end of the one-second clip.
    device.advance(0.5f);
    EXPECT_FALSE(a.isPlaying());
    device.advance(30.0f);
    EXPECT_TRUE(b.isPlaying());
    a.play();  // from the start again
    device.advance(0.75f);
    EXPECT_TRUE(a.isPlaying());
    a.play();
    a.stop();
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioFixture, ResamplesLinearlyAndWrapsLoops) {
    auto ramp = std::make_shared<AudioClip>();
    ramp->sampleRate = kRate;
    ramp->samples = {0.0f, 0.2f, 0.4f, 0.6f};
    a.setClip(ramp);
    a.setLoop(true);
    a.play();
    const std::vector<float> expected = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.3f, 0.0f, 0.1f};
    // At twice the clip's rate each frame moves half a sample. Frame 7 falls at 3.5, between the
    // last sample 0.6 and the first 0.0, which gives 0.3.
    auto out = Mix(10, 1, 2 * kRate);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
}

TEST_F(AudioFixture, DestroyedSourcesFallSilentWhileTheDeviceMixes) {
    const size_t before = world.audio().sourceCount();
    // 50 seconds long at its own rate, so a voice left behind would not soon end by itself.
    auto clip = Constant(0.3f, 50000);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> out(512 * 2);
        while (!done) world.audio().mix(out.data(), 512, 2, 44100);
    });
    for (int i = 0; i < 200; ++i) {
        Node& node = scene.createNode("voice");
        auto& source = node.addComponent<AudioSource>();
        source.setClip(clip);
        source.play();
        source.playOneShot(clip);
        source.playOneShot(Constant(0.1f, 64));
        node.destroy();
        world.runFrame(1 / 60.0f);
    }
    // The flag must be set before the join, or the thread would never leave its loop. Joining
    // before the checks leaves the last Mix as the one running.
    done = true;
    device.join();
    EXPECT_EQ(world.audio().sourceCount(), before);
    for (float v : Mix(8)) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioFixture, ADuckingSourceTurnsTheOthersDownAndTheLimiterHoldsTheCeiling) {
    MixDynamics dynamics;
    dynamics.duckGain = 0.25f;
    dynamics.duckAttack = 0.01f;
    dynamics.duckRelease = 0.3f;
    dynamics.ceiling = 0.8f;
    dynamics.limiterRelease = 0.1f;
    world.audio().setDynamics(dynamics);
    a.setClip(Constant(0.4f, 2000));  // the music
    a.setLoop(true);
    a.play();
    EXPECT_NEAR(Mix(100).back(), 0.4f, 1e-4f) << "nothing to duck under";
    b.setDucksOthers(true);
    b.setClip(Constant(0.7f, 200));  // the voice: 0.7 + 0.4 would pass the ceiling
    b.play();
    // These 200 frames use up the voice exactly. Without ducking the sum would be 1.1; ducked it
    // settles at 0.7 + 0.1 = 0.8, and until then the limiter has to hold the ceiling.
    std::vector<float> under = Mix(200);
    for (float v : under) EXPECT_LE(std::fabs(v), 0.8f + 1e-6f);
    EXPECT_NEAR(under.back(), 0.7f + 0.4f * 0.25f, 1e-3f) << "ducked to a quarter";
    std::vector<float> after = Mix(400);  // the voice has ended
    // About 50 ms into a release of 0.3 s the music must still be clearly below its 0.4.
    EXPECT_LT(after[50], 0.35f) << "coming back";
    EXPECT_NEAR(after.back(), 0.4f, 0.02f) << "back after about 0.3 s";
}

}  // namespace
