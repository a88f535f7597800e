/*
 * Runs GameBase against a real preference store and checks both sides of each exchange, the value
 * a caller gets back and the raw integer left under its key. The fixture gives each of its tests a
 * new store and binds it for the length of that test, so a value saved in one test cannot leak
 * into the next. The name tests at the end touch no store and therefore run without the fixture.
 */
#include <gtest/gtest.h>

#include "core/enums.hpp"
#include "core/game_base.hpp"
#include "engine/prefs.hpp"

namespace {

using corvane::Sumvale::Core::GameBase;

class GameBaseTest : public ::testing::Test {
protected:
    void SetUp() override { GameBase::Bind(&store); }
    // GameBase keeps a pointer to a member of this fixture, so it has to let go before the fixture
    // is destroyed.
    void TearDown() override { GameBase::Bind(nullptr); }
    engine::PreferenceStore store;
};

TEST_F(GameBaseTest, FreshStoreReadsDefaults) {
    EXPECT_TRUE(GameBase::FxSoundSetting());
    EXPECT_TRUE(GameBase::BgSoundSetting());
    EXPECT_TRUE(GameBase::VibrationSetting());
    EXPECT_EQ(GameBase::AutoAttackTimeEasy(), 20);
    EXPECT_EQ(GameBase::AutoAttackTimeNormal(), 12);
    EXPECT_EQ(GameBase::AutoAttackTimeHard(), 7);
    EXPECT_EQ(GameBase::FirstOpenCountLevelWinTurnOnAds(), 2);
    EXPECT_EQ(GameBase::CountLevelWinShowAds(), 2);
    EXPECT_EQ(GameBase::InterstitialTimeLevelCompleted(), 30);
    EXPECT_TRUE(store.all().empty()) << "reads must not write defaults";
}

TEST_F(GameBaseTest, BooleanIsTrueOnlyForStoredOne) {
    // 2 and -1 are here because a plain non-zero test would read them as true.
    for (auto [stored, expected] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        store.setInt("SETTING_SOUND_FX", stored);
        EXPECT_EQ(GameBase::FxSoundSetting(), expected) << stored;
    }
    GameBase::BgSoundSetting(false);
    // The fallback 9 differs from 0, so a 0 here proves that the setter wrote the key.
    EXPECT_EQ(store.getInt("SETTING_SOUND_BG", 9), 0);
}

TEST_F(GameBaseTest, LevelOneIsAlwaysUnlockedWithoutReading) {
    for (int grade : {-5, -1, 0, 3, 7}) {
        // Stores a 0 that would come back if level 1 were looked up; the 1 below shows the stored
        // value is ignored, even for grades without a name such as -5 and 7.
        store.setInt(GameBase::LevelKey(GameBase::LEVEL_UNLOCKED, grade, 1), 0);
        EXPECT_EQ(GameBase::GetUnlockedLevel(grade, 1), 1);
    }
}

TEST_F(GameBaseTest, UnlockingRoundTripsAndUsesSignedKeys) {
    EXPECT_EQ(GameBase::GetUnlockedLevel(2, 7), 0);
    GameBase::SetUnlockedLevel(2, 7);
    EXPECT_EQ(GameBase::GetUnlockedLevel(2, 7), 1);
    EXPECT_EQ(store.getInt("LEVEL_UNLOCKED_2_7", -1), 1);
    GameBase::SetUnlockedLevel(2, 7, false);
    EXPECT_EQ(GameBase::GetUnlockedLevel(2, 7), 0);

    // The minus sign stays in the key, so grade -1 and grade 1 do not share an entry.
    GameBase::SetUnlockedLevel(-1, 10);
    EXPECT_TRUE(store.hasKey("LEVEL_UNLOCKED_-1_10"));
    store.setInt("LEVEL_UNLOCKED_0_4", 5);
    EXPECT_EQ(GameBase::GetUnlockedLevel(0, 4), 5) << "the raw stored integer";

    EXPECT_FALSE(GameBase::IsLevelIsPassed(1, 3));
    GameBase::PassedThisLevel(1, 3);
    EXPECT_TRUE(GameBase::IsLevelIsPassed(1, 3));
    EXPECT_EQ(store.getInt("LEVEL_PASSED_1_3", 0), 1);
}

TEST(GameBaseNames, GradeNamesAndOutOfRange) {
    const std::vector<std::pair<int, std::string>> cases{{-1, "PRESCHOOL"}, {0, "KINDERGARTEN"}, {1, "GRADE 1"},
                                                         {2, "GRADE 2"},    {3, "GRADE 3"},      {-2, ""},
                                                         {4, ""},           {-100, ""},          {1000, ""}};
    for (const auto& [grade, name] : cases) EXPECT_EQ(GameBase::GradeToString(grade), name) << grade;
}

TEST(GameBaseNames, EnumerationsPrintTheirMemberNames) {
    EXPECT_EQ(ToString(GameState::STOP), "STOP");
    EXPECT_EQ(ToString(GameMode::HARD), "HARD");
    EXPECT_EQ(ToString(QuestType::CHIA), "CHIA");
    EXPECT_EQ(ToString(SoundType::BG_SOUND_DEFAULT), "BG_SOUND_DEFAULT");
    EXPECT_EQ(ToString(SoundType::ANSWER_FALSE_3), "ANSWER_FALSE_3");
    EXPECT_EQ(ToString(SoundType::TYPED_NO), "TYPED_NO");
    // Holds while TYPED_NO is the last member and the values run from 0 without gaps; a sound
    // added after it must keep the count in step.
    EXPECT_EQ(static_cast<int>(SoundType::TYPED_NO), kSoundTypeCount - 1);
    // A value without a member prints as its number.
    EXPECT_EQ(ToString(static_cast<SoundType>(40)), "40");
}

}  // namespace
