/*
 * Checks how SoundManager plays effects and music through two separate audio sources, and what it
 * does when a setting is off or a sound number is unknown. The fixture builds one small scene per
 * test, collects the names of played sounds in `played` and captures the world's log, so tests can
 * assert on silence as well as on sound.
 */
#include <gtest/gtest.h>

#include "core/game_base.hpp"
#include "core/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "support/recorded_sounds.hpp"

namespace {

using corvane::Sumvale::Core::GameBase;
using corvane::Sumvale::Core::SoundManager;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameBase::Bind(&store);
        world.log().setCapture(true);
        engine::Scene& scene = world.createScene("test");
        engine::Node& node = scene.createNode("Sound");
        sound = &node.addComponent<SoundManager>();
        sound->audioSource = &node.createChild("Fx").addComponent<engine::AudioSource>();
        sound->musicSource = &node.createChild("Music").addComponent<engine::AudioSource>();
        sound_testing::RecordSounds(*sound, played, 44100, 0.1f);
        // The frame runs before the log is emptied, so lines written during set-up never count
        // towards a test's own.
        world.runFrame(1.0f / 60);
        world.log().takeCaptured();
    }
    // Runs before the members are destroyed, so GameBase lets go of the store while it still
    // exists.
    void TearDown() override { GameBase::Bind(nullptr); }

    engine::PreferenceStore store;
    engine::World world;
    // Not owned: the component belongs to its node in `world`.
    SoundManager* sound = nullptr;
    std::vector<std::string> played;
};

TEST_F(SoundManagerTest, EffectsOffPlayNothingAndLogNothing) {
    GameBase::FxSoundSetting(false);
    sound->PlayFxSound(SoundType::BOMB);
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(sound->audioSource->isPlaying());
    EXPECT_TRUE(world.log().takeCaptured().empty());
}

TEST_F(SoundManagerTest, VolumeBelongsToTheSourceSoTheLatestEffectSetsIt) {
    sound->PlayFxSound(SoundType::SMALL_BOMB, 0.1f);
    sound->PlayFxSound(SoundType::ENEMY_SCARE);
    // The first call asked for 0.1 and the second names no volume, yet the source ends at 0.8:
    // each effect overwrites the one value they share.
    EXPECT_FLOAT_EQ(sound->audioSource->volume(), 0.8f);
    EXPECT_EQ(played, (std::vector<std::string>{"SMALL_BOMB", "ENEMY_SCARE"}));
}

TEST_F(SoundManagerTest, UnknownSoundLogsItsNumberAndGoesOn) {
    // The cast makes a number that has no sound; the call has to log one error and return
    // normally.
    sound->PlayFxSound(static_cast<SoundType>(kSoundTypeCount));
    auto lines = world.log().takeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // and the text after the colon stays free.
    EXPECT_EQ(lines[0].text.rfind("ERROR while PlayFxSound " + std::to_string(kSoundTypeCount) + ": ", 0), 0u)
        << lines[0].text;
    sound->PlayBackgroundSound(static_cast<SoundType>(40));
    lines = world.log().takeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("ERROR while PlayBackgroundSound 40: ", 0), 0u) << lines[0].text;
}

TEST_F(SoundManagerTest, MusicOffKeepsTheSourceAsItIs) {
    GameBase::BgSoundSetting(false);
    sound->PlayBackgroundSound(SoundType::BG_SOUND_INGAME);
    // A clip that is still null shows that the call gave up before assigning one, not merely
    // before playing.
    EXPECT_EQ(sound->musicSource->clip(), nullptr);
    EXPECT_FALSE(sound->musicSource->isPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchesClipAndRestartsTheSameOne) {
    sound->PlayBackgroundSound();
    // ASSERT ends the test here on a null clip, which the next line would dereference.
    ASSERT_NE(sound->musicSource->clip(), nullptr);
    EXPECT_EQ(sound->musicSource->clip()->name, "BG_SOUND_DEFAULT");
    world.audio().advanceTime(0.5f);
    sound->PlayBackgroundSound(SoundType::BG_SOUND_INGAME);
    EXPECT_EQ(sound->musicSource->clip()->name, "BG_SOUND_INGAME");
    EXPECT_TRUE(sound->musicSource->isPlaying());
    // Stopping the effects source leaves the music alone.
    sound->StopSoundFx();
    EXPECT_TRUE(sound->musicSource->isPlaying());
}

}  // namespace
