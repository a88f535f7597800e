// The scripted driver itself: what it does with lines it cannot take, and how much it keeps
// for a script that never asks. The game behind it is exercised by the other sim tests.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "driver/script_driver.hpp"
#include "engine/world.hpp"
#include "scene/game_app.hpp"
#include "support/bot.hpp"

namespace {

using corvane::Sumvale::Driver::ScriptDriver;
using simtest::Json;
using simtest::SimProcess;

// ---------------------------------------------------------------- through the process

TEST(SimDriver, BadBytesOnInputNeverEndTheRun) {
    SimProcess sim;
    EXPECT_NE(sim.run("foo\xa3"), "");
    EXPECT_NE(sim.run("click popupHome/btn\xff"), "");
    EXPECT_EQ(sim.state()["frame"], 0) << "a rejected line runs no frame";
    // Text that is UTF-8 is echoed back as it came.
    EXPECT_EQ(sim.run("click popupHome/btn\xc3\x89t\xc3\xa9"),
              "no shown popup has the button popupHome/btn\xc3\x89t\xc3\xa9");
    EXPECT_EQ(sim.finish(), 1);
}

TEST(SimDriver, AnAnswerPastInt32NeverTapsTheSaucerItWrapsTo) {
    SimProcess sim({"--seed", "5"});
    Json s = simtest::EnterLevel(sim, 1, 1, "EASY");
    ASSERT_EQ(s["gameState"], "PLAYING");
    s = simtest::StepUntil(
        sim, [](const Json& st) { return simtest::RightAnswerOnField(st) >= 0; }, 20);
    const long long n = simtest::RightAnswerOnField(s);
    ASSERT_GE(n, 0) << s.dump();
    const long long frame = s["frame"].get<long long>();
    for (const std::string& wrapped :
         {std::to_string(n + 4294967296LL), std::to_string(n - 4294967296LL), "1" + std::string(20, '0')})
        EXPECT_NE(sim.run("answer " + wrapped), "") << wrapped;
    EXPECT_EQ(sim.state()["frame"].get<long long>(), frame) << "a rejected answer taps nothing";
    EXPECT_EQ(sim.run("answer " + std::to_string(n)), "") << "the number itself still taps";
}

// ---------------------------------------------------------------- in this process

// The real game with a driver writing into a string.
class DriverInProcess : public ::testing::Test {
protected:
    void SetUp() override {
        corvane::Sumvale::Scene::GameOptions options;
        options.dataDirectory = data.path();
        app = std::make_unique<corvane::Sumvale::Scene::GameApp>(options);
        app->world().setDrawingEnabled(false);
        app->start();
        driver = std::make_unique<ScriptDriver>(*app, out);
        ASSERT_EQ(reply("step 200"), "");
        reply("log");
        reply("sounds");
    }
    std::string reply(const std::string& line) {
        out.str("");
        driver->runLine(line);
        return out.str();
    }
    Json query(const std::string& line) { return Json::parse(reply(line)); }
    long long frame() { return static_cast<long long>(app->world().clock().frame()); }
    // A line that must be rejected: exactly one line out, a JSON error, no frame run.
    void expectRejected(const std::string& line) {
        const long long before = frame();
        std::string text;
        ASSERT_NO_THROW(text = reply(line)) << line;
        ASSERT_FALSE(text.empty()) << line << ": no reply";
        EXPECT_EQ(text.find('\n'), text.size() - 1) << line << ": more than one reply: " << text;
        Json parsed;
        ASSERT_NO_THROW(parsed = Json::parse(text)) << line;
        EXPECT_TRUE(parsed.is_object() && parsed.contains("error")) << line << ": " << text;
        EXPECT_EQ(frame(), before) << line << " ran a frame";
    }

    simtest::TempDir data;
    std::ostringstream out;
    std::unique_ptr<corvane::Sumvale::Scene::GameApp> app;
    std::unique_ptr<ScriptDriver> driver;
};

TEST_F(DriverInProcess, LinesThatAreNotUtf8GetOneErrorEach) {
    const char* lines[] = {
        "foo\xa3",                  // a Latin-1 pound sign
        "click popupHome/btn\xff",  // a byte UTF-8 never uses, in an argument
        "state \xc0\xaf",           // an overlong '/'
        "state \xed\xa0\x80",       // a UTF-16 surrogate
        "state \xf4\x90\x80\x80",   // past U+10FFFF
        "step \xe2\x82",            // cut short at the end of the line
        "tap 1 2\xe2\x82 ",         // cut short before a space
        "\x80step",                 // a continuation byte with nothing before it
    };
    for (const char* line : lines) expectRejected(line);
    // The error quotes the line with the bad bytes replaced, so it still reads.
    const std::string error = query("foo\xa3")["error"];
    EXPECT_NE(error.find("foo\xef\xbf\xbd"), std::string::npos) << error;
    EXPECT_TRUE(driver->anyRejected());
}

TEST_F(DriverInProcess, NumbersOutOfRangeOrMalformedAreRejectedNotWrapped) {
    const char* rejected[] = {
        // Past 2^31 - 1, past 2^32 (wrapping to 0 or 1), negative, or not a whole number.
        "step -1",
        "step 2147483648",
        "step 4294967296",
        "step 4294967297",
        "step 12abc",
        "step --1",
        "step 1.5",
        "step 0x10",
        "step 1 2",
        "seed -1",
        "seed 2147483648",
        "seed 4294967296",
        "seed 7x",
        // Negative, not finite, or too long to be a day.
        "wait -1",
        "wait -0.5",
        "wait nan",
        "wait inf",
        "wait -inf",
        "wait 1e30",
        "wait 1e39",
        "wait 12abc",
        "wait --1",
        "wait",
        "wait 1 2",
        // Not an int32, or not a whole number.
        "answer 4294967296",
        "answer 2147483648",
        "answer -2147483649",
        "answer 12abc",
        "answer --1",
        "answer 1.5",
        // Not a finite float.
        "press nan 0",
        "press 0 inf",
        "press 1e39 0",
        "press -inf 0",
        "tap 0 -1e39",
        "tap 12abc 0",
        "tap --1 0",
        "tap 1",
    };
    for (const char* line : rejected) expectRejected(line);
    // The edges of each range are taken.
    for (const char* line : {"step 0", "wait 0", "seed 0", "seed 2147483647"}) {
        const long long before = frame();
        EXPECT_EQ(reply(line), "") << line;
        EXPECT_EQ(frame(), before) << line;
    }
    EXPECT_EQ(reply("press 3e38 -3e38"), "") << "a far-off but finite point is still a press";
    EXPECT_EQ(reply("release"), "");
}

TEST_F(DriverInProcess, WaitTakesAtMostADay) {
    for (const char* line : {"wait 86400.5", "wait 86401", "wait 1e6"}) expectRejected(line);
}

TEST_F(DriverInProcess, AFailingCommandIsRejectedInsteadOfEndingTheRun) {
    driver->addCommand("explode", [](const std::vector<std::string>&) -> std::string {
        throw std::runtime_error("the fuse was lit");
    });
    bool running = false;
    out.str("");
    EXPECT_NO_THROW(running = driver->runLine("explode"));
    EXPECT_TRUE(running);
    Json error = Json::parse(out.str());
    EXPECT_NE(error["error"].get<std::string>().find("the fuse was lit"), std::string::npos) << error.dump();
    EXPECT_TRUE(driver->anyRejected());
    EXPECT_TRUE(query("state").contains("frame")) << "the driver still answers";
}

TEST_F(DriverInProcess, TextFromTheGameThatIsNotUtf8StillMakesValidJson) {
    // A data directory named in Latin-1 ends up in log lines, and an extension's error text
    // may quote anything.
    app->world().log().error("cannot write /home/j\xf6rg/prefs.txt");
    driver->addCommand("shout", [](const std::vector<std::string>&) { return std::string("bad \xa3 name"); });
    Json log;
    ASSERT_NO_THROW(log = query("log"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["text"], "cannot write /home/j\xef\xbf\xbdrg/prefs.txt");
    Json error;
    ASSERT_NO_THROW(error = query("shout"));
    EXPECT_EQ(error["error"], "bad \xef\xbf\xbd name");
}

// What a script never reads is kept only up to a cap, newest kept, as the events are.
TEST_F(DriverInProcess, UnreadLogLinesAndSoundsAreCappedKeepingTheNewest) {
    const size_t extra = 250;
    for (size_t i = 0; i < ScriptDriver::kMaxKeptLogLines + extra; ++i)
        app->world().log().debug("line " + std::to_string(i));
    Json log = query("log");
    ASSERT_EQ(log.size(), ScriptDriver::kMaxKeptLogLines);
    EXPECT_EQ(log.front()["text"], "line " + std::to_string(extra));
    EXPECT_EQ(log.back()["text"], "line " + std::to_string(ScriptDriver::kMaxKeptLogLines + extra - 1));
    EXPECT_EQ(query("log"), Json::array()) << "taking empties the list";

    auto* gm = corvane::Sumvale::Core::GameManager::Instance;
    ASSERT_TRUE(gm && gm->soundManager && gm->soundManager->audioSource);
    auto* source = gm->soundManager->audioSource;
    for (size_t i = 0; i < ScriptDriver::kMaxKeptSounds + extra; ++i) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "CLIP_" + std::to_string(i);
        source->playOneShot(clip);
    }
    Json sounds = query("sounds");
    ASSERT_EQ(sounds.size(), ScriptDriver::kMaxKeptSounds);
    EXPECT_EQ(sounds.front()["sound"], "CLIP_" + std::to_string(extra));
    EXPECT_EQ(sounds.back()["sound"], "CLIP_" + std::to_string(ScriptDriver::kMaxKeptSounds + extra - 1));
    EXPECT_EQ(query("sounds"), Json::array());
}

}  // namespace
