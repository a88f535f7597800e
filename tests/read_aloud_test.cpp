// Questions read aloud: what each kind of question sounds like, which grades hear them
// until the child chooses, and that nothing is made when the setting is off.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/main_thread_queue.hpp"
#include "questions/quest_speech.hpp"
#include "services/services.hpp"
#include "support/bot.hpp"
#include "support/fake_services.hpp"
#include "support/in_process_game.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
using corvane::Sumvale::Core::QuestSpeech;
using simtest::Json;

// Checks what is sent to the speech service and when. The spoken wording is tested on its own; the
// other tests play the game in process with a fake speech service that records the texts it is
// given. A voice is made in the background, so tests let the main-thread queue go idle before they
// read those texts. The game fixtures must tear down the driver and the app before the fake, which
// the services hold by address.
struct Spoken {
    Quest quest;
    const char* words;
};

class QuestSpeechTest : public ::testing::TestWithParam<Spoken> {};

TEST_P(QuestSpeechTest, SaysWhatTheBoardShows) { EXPECT_EQ(QuestSpeech(GetParam().quest), GetParam().words); }

// The first number of a second step repeats the second number of the first and is not spoken
// twice: 3 + 4 followed by (4, 5) is read with one four. Tens and units take a hyphen, and no
// "and" follows the hundreds or thousands.
INSTANTIATE_TEST_SUITE_P(
    Questions, QuestSpeechTest,
    ::testing::Values(Spoken{Quest(3, 2, QuestType::CONG), "three plus two"},
                      Spoken{Quest(0, 0, QuestType::CONG), "zero plus zero"},
                      Spoken{Quest(10, 7, QuestType::TRU), "ten minus seven"},
                      Spoken{Quest(13, 19, QuestType::CONG), "thirteen plus nineteen"},
                      Spoken{Quest(3, 4, QuestType::CONG, Quest(4, 5, QuestType::CONG)), "three plus four plus five"},
                      Spoken{Quest(60, 20, QuestType::TRU, Quest(20, 15, QuestType::TRU)),
                             "sixty minus twenty minus fifteen"},
                      Spoken{Quest(3, 4, QuestType::NHAN), "three times four"},
                      Spoken{Quest(12, 3, QuestType::CHIA), "twelve divided by three"},
                      Spoken{Quest(900, 400, QuestType::TRU), "nine hundred minus four hundred"},
                      Spoken{Quest(345, 78, QuestType::CONG), "three hundred forty-five plus seventy-eight"},
                      Spoken{Quest(1200, 1005, QuestType::CONG), "one thousand two hundred plus one thousand five"}));

struct ReadAloudCase {
    const char* name;
    int grade;
    const char* savedSetting;  // the prefs line, or "" for a child who never chose
    bool heard;
};

// The game fixture is already a gtest fixture, so the parameters come in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ReadAloud : public simtest::InProcessGameTest, public ::testing::WithParamInterface<ReadAloudCase> {
protected:
    void SetUp() override {
        // An empty setting writes no prefs file at all, which is how a child who never chose is
        // set up.
        if (*GetParam().savedSetting)
            std::ofstream(data.path() + "/prefs.txt") << "# read aloud\n" << GetParam().savedSetting << "\n";
        // Runs after the prefs file is written, so that the saved choice is there when the game
        // starts.
        InProcessGameTest::SetUp();
        corvane::Sumvale::Utils::Services::Current().speech = &speech;
    }
    // The voice is made on background threads: the world goes before the fake does.
    void TearDown() override {
        // driver and app belong to the base class, whose members outlive those of this class. Left
        // to the destructors, speech would be destroyed first while the game could still be using
        // it.
        driver.reset();
        app.reset();
    }
    corvane::Sumvale::Utils::FakeSpeechService speech;
};

TEST_P(ReadAloud, EachNewQuestionIsSpokenOnlyWhenTheSettingIsOn) {
    const ReadAloudCase& c = GetParam();
    run("click popupHome/btnPlay");
    run("wait 1");
    run("click popupSelectingGrade/btnGrade" + std::to_string(c.grade));
    run("wait 1");
    run("click popupSelectingLevel/btnLevel1");
    run("wait 1");
    run("click popupSelectMode/btnEasy");
    run("wait 2");
    // Two kills mean that the first question has been followed by another, so a later question is
    // covered too.
    Json s = playRightUntil([](const Json& st) { return st["killedEnemiesCount"] == 2; }, 3000);
    ASSERT_EQ(s["killedEnemiesCount"], 2);
    app->world().mainThread().waitIdle();  // the last question's voice may still be in the making
    const std::vector<std::string> texts = speech.texts();
    // With the setting off the service must not be called at all, so that not even an unplayed
    // voice is made.
    if (!c.heard) {
        EXPECT_TRUE(texts.empty()) << texts.size() << " texts made with the setting off";
        EXPECT_EQ(s["spoken"], nullptr);
        return;
    }
    ASSERT_GE(texts.size(), 2u) << "the first question and the next";
    const Quest& asked = GameManager::Instance->levelManager->lastQuest;
    EXPECT_EQ(s["spoken"], QuestSpeech(asked));
    EXPECT_EQ(texts.back(), QuestSpeech(asked));
}

// Without a saved choice, grades -1 and 0 hear the questions and grade 1 does not; a saved 0 or 1
// overrides that in either direction.
INSTANTIATE_TEST_SUITE_P(Settings, ReadAloud,
                         ::testing::Values(ReadAloudCase{"PreschoolHearsByDefault", -1, "", true},
                                           ReadAloudCase{"KindergartenHearsByDefault", 0, "", true},
                                           ReadAloudCase{"GradeOneReadsByDefault", 1, "", false},
                                           ReadAloudCase{"PreschoolTurnedOff", -1, "SETTING_READ_ALOUD=0", false},
                                           ReadAloudCase{"GradeTwoTurnedOn", 2, "SETTING_READ_ALOUD=1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReadAloudVoice : public ReadAloud {};

TEST_P(ReadAloudVoice, PlaysThroughTheMixerAndIsSilentWithSoundsOff) {
    const bool soundsOn = std::string(GetParam().savedSetting).empty();
    run("click popupHome/btnPlay");
    run("wait 1");
    run("click popupSelectingGrade/btnGrade-1");
    run("wait 1");
    run("click popupSelectingLevel/btnLevel1");
    run("wait 1");
    run("click popupSelectMode/btnEasy");
    // Steps at most 600 frames and stops at the first text, so that the voice has little time to
    // finish before isPlaying is read.
    for (int frame = 0; frame < 600 && speech.texts().empty(); ++frame) {
        run("step");
        app->world().mainThread().waitIdle();
    }
    ASSERT_FALSE(speech.texts().empty());
    run("step");  // the voice comes back to the frame thread
    auto* voice = GameManager::Instance->soundManager->speechSource;
    ASSERT_NE(voice, nullptr);
    // In both rows a text is made; what the sound setting decides is whether the source plays.
    EXPECT_EQ(voice->isPlaying(), soundsOn);
}

INSTANTIATE_TEST_SUITE_P(Sounds, ReadAloudVoice,
                         ::testing::Values(ReadAloudCase{"SoundsOn", -1, "", true},
                                           ReadAloudCase{"SoundsOff", -1, "SETTING_SOUND_FX=0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Heard again: a press on the question, the lock reopening on the same question after a
// wrong answer or an attack, and the end boxes' titles.
class SpokenAgain : public simtest::InProcessGameTest {
protected:
    void SetUp() override {
        InProcessGameTest::SetUp();
        corvane::Sumvale::Utils::Services::Current().speech = &speech;
    }
    void TearDown() override {
        driver.reset();
        app.reset();
    }
    // PRESCHOOL level 1, where questions are read aloud until a child chooses otherwise.
    Json enter(const std::string& mode) {
        for (const std::string& line : std::vector<std::string>{
                 "click popupHome/btnPlay", "wait 1", "click popupSelectingGrade/btnGrade-1", "wait 1",
                 "click popupSelectingLevel/btnLevel1", "wait 1", "click popupSelectMode/btn" + mode, "wait 2"})
            run(line);
        return untilOpen();
    }
    // Gives up after 1800 frames and returns the last state either way, so callers that need an
    // open lock check CanFire themselves.
    Json untilOpen() {
        Json s = state();
        for (int frame = 0; frame < 1800 && !simtest::CanFire(s); ++frame) {
            run("step");
            s = state();
        }
        return s;
    }
    // Waiting first makes the count exact: a voice still in the making would otherwise be missed
    // or turn up in a later count.
    std::vector<std::string> heard() {
        app->world().mainThread().waitIdle();
        return speech.texts();
    }
    std::string question() { return QuestSpeech(GameManager::Instance->levelManager->lastQuest); }
    corvane::Sumvale::Utils::FakeSpeechService speech;
};

TEST_F(SpokenAgain, APressOnTheQuestionSpeaksItAgainAndIsNoAnswer) {
    Json s = enter("Easy");
    ASSERT_TRUE(simtest::CanFire(s));
    // Lets the countdown run well below 19.9, so that a value above it after the press shows a
    // restart.
    run("wait 3");
    const size_t before = heard().size();
    ASSERT_GE(before, 1u);
    run("click popupInGame/btnQuestion");
    s = state();
    EXPECT_EQ(heard().size(), before + 1);
    EXPECT_EQ(heard().back(), question());
    EXPECT_TRUE(s["allowToFire"].get<bool>()) << "no shot";
    EXPECT_GT(s["timeRemainToAutoAttack"].get<float>(), 19.9f) << "the press restarts the countdown";
    out.str("");
    driver->runLine("records");
    EXPECT_EQ(Json::parse(out.str()), Json::array()) << "not an answer";
}

TEST_F(SpokenAgain, AWrongAnswerAndAnAttackEachHaveTheQuestionSpokenAgain) {
    Json s = enter("Hard");
    ASSERT_TRUE(simtest::CanFire(s));
    // Kept as a copy, because question() reads the current question each time and a repeat must be
    // told from a new one.
    const std::string asked = question();
    size_t count = heard().size();
    run("answer " + std::to_string(simtest::WrongAnswerOnField(s)));
    untilOpen();
    run("step");  // the level sees the lock open on its next turn
    // A changed question would be spoken for being new, and the count below would prove nothing
    // about repeats.
    ASSERT_EQ(question(), asked);
    EXPECT_EQ(heard().size(), count + 1) << "after the wrong answer";
    EXPECT_EQ(heard().back(), asked);
    count = heard().size();
    // Hard's countdown runs out untouched: the attack, then the lock opens again.
    for (int frame = 0; frame < 900 && state()["allowToFire"].get<bool>(); ++frame) run("step");
    // Tells the attack from a loop that merely ran out of its 900 frames.
    ASSERT_FALSE(state()["allowToFire"].get<bool>());
    untilOpen();
    run("step");
    ASSERT_EQ(question(), asked);
    EXPECT_EQ(heard().size(), count + 1) << "after the attack";
}

TEST_F(SpokenAgain, TheEndBoxesSayTheirTitle) {
    enter("Easy");
    Json s = playRightUntil(simtest::LevelOver, 6000);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameWin"));
    run("step");
    EXPECT_EQ(heard().back(), "Well done!");
    EXPECT_EQ(state()["spoken"], "Well done!");
    run("click popupEndgameWin/btnContinue");
    s = untilOpen();
    // Nobody answers: the saucers take every landmark.
    for (int frame = 0; frame < 60 * 400 && !simtest::LevelOver(s); frame += 60) {
        // Sixty frames at a time, up to 24000 in all, with the state read once per batch.
        run("step 60");
        s = state();
    }
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameLose"));
    run("step");
    EXPECT_EQ(heard().back(), "Try again!");
}

}  // namespace
