// Which language a run speaks: --lang for the run alone, else the child's saved choice, else
// English; a scripted run never follows the system's language. The choice is the child's own,
// and a new child starts in the language in use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/texts.hpp"
#include "questions/quest_speech.hpp"
#include "support/bot.hpp"
#include "support/sim_process.hpp"

namespace {

using corvane::Sumvale::Core::NumberWords;
using simtest::Json;
using simtest::SimProcess;
using simtest::TempDir;

// The system asks for German all the while: no run here may follow it.
class SimLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? value : "", value != nullptr});
            setenv(name, "de_DE.UTF-8", 1);
        }
    }
    void TearDown() override {
        for (const auto& [name, value, was] : saved_)
            if (was) setenv(name.c_str(), value.c_str(), 1);
            else unsetenv(name.c_str());
    }

    static std::string LanguageOf(SimProcess& sim) { return simtest::WaitForHome(sim)["language"]; }
    static Json SavedLanguage(SimProcess& sim) { return sim.query("prefs").value("LANGUAGE", Json()); }
    static void Choose(SimProcess& sim, const std::string& code) {
        ASSERT_EQ(sim.run("click popupHome/btnSetting"), "");
        simtest::WaitForPopup(sim, "popupSetting");
        ASSERT_EQ(sim.run("click popupSetting/btnLanguage"), "");
        simtest::WaitForPopup(sim, "popupLanguage");
        ASSERT_EQ(sim.run("click popupLanguage/btnLang-" + code), "");
        ASSERT_EQ(sim.run("click popupLanguage/btnBack"), "");
        simtest::WaitForPopup(sim, "popupSetting");
        ASSERT_EQ(sim.run("click popupSetting/btnBack"), "");
    }

private:
    struct Saved {
        std::string name, value;
        bool was;
    };
    std::vector<Saved> saved_;
};

TEST_F(SimLanguage, TheRunsLanguageOverTheSavedChoiceOverEnglish) {
    TempDir data;
    struct Run {
        std::vector<std::string> lang;  // --lang and its code, or nothing
        std::string choose;             // a language picked in the settings, or none
        std::string expected;           // the language in use at home, before any pick
        Json saved;                     // LANGUAGE in the preferences at the end
    };
    const std::vector<Run> runs = {
        {{}, "", "en", Json()},                   // a first run: never the system's German
        {{"--lang", "fr"}, "", "fr", Json()},     // the run's own, not saved
        {{}, "", "en", Json()},                   // and gone the next time
        {{}, "es", "en", 2},                      // the child's pick is saved
        {{}, "", "es", 2},                        // and taken up the next time
        {{"--lang", "pl"}, "", "pl", 2},          // a run's language leaves it alone
        {{"--lang", "ar"}, "zh-Hans", "ar", 10},  // a pick during such a run is the child's
        {{}, "", "zh-Hans", 10},
    };
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        std::vector<std::string> args = {"--data-dir", data.path()};
        args.insert(args.end(), r.lang.begin(), r.lang.end());
        SimProcess sim(args);
        EXPECT_EQ(LanguageOf(sim), r.expected) << "run " << i;
        if (!r.choose.empty()) {
            Choose(sim, r.choose);
            EXPECT_EQ(sim.state()["language"], r.choose) << "run " << i;
        }
        EXPECT_EQ(SavedLanguage(sim), r.saved) << "run " << i;
    }
}

TEST_F(SimLanguage, EachChildKeepsTheirOwnAndANewChildStartsInTheLanguageInUse) {
    TempDir data;
    SimProcess sim({"--data-dir", data.path()});
    ASSERT_EQ(LanguageOf(sim), "en");
    Choose(sim, "it");
    ASSERT_EQ(sim.run("click popupHome/btnProfile"), "");
    ASSERT_EQ(sim.run("click popupProfiles/btnManage"), "");
    ASSERT_TRUE(simtest::PassParentGate(sim));
    ASSERT_EQ(sim.run("click popupProfiles/btnAdd"), "");
    ASSERT_EQ(sim.run("click popupProfiles/btnClose"), "");
    ASSERT_EQ(sim.run("profile 2"), "");
    EXPECT_EQ(sim.state()["language"], "it");
    EXPECT_EQ(SavedLanguage(sim), 5);
    Choose(sim, "nl");
    ASSERT_EQ(sim.run("profile 1"), "");
    EXPECT_EQ(sim.state()["language"], "it");
    ASSERT_EQ(sim.run("profile 2"), "");
    EXPECT_EQ(sim.state()["language"], "nl");
}

// The catalogue's words for one spoken phrase, read from the language's own file as a
// translator wrote it ("" when it has none).
std::string SpokenPhrase(const std::string& code, const std::string& english) {
    std::string file = code;
    for (char& c : file)
        if (c == '-') c = '_';
    std::ifstream po(std::string(SUMVALE_SOURCE_DIR) + "/po/" + file + ".po");
    const auto quoted = [](const std::string& line, const std::string& head) {
        return line.rfind(head + " \"", 0) == 0 ? line.substr(head.size() + 2, line.size() - head.size() - 3)
                                                : std::string();
    };
    std::string line, context, id;
    while (std::getline(po, line)) {
        if (line.rfind("msgctxt ", 0) == 0) context = quoted(line, "msgctxt");
        else if (line.rfind("msgid ", 0) == 0) id = quoted(line, "msgid");
        else if (line.rfind("msgstr ", 0) == 0 && context == "speech" && id == english) return quoted(line, "msgstr");
        else if (line.empty()) context.clear();
    }
    return "";
}

// Every language reads a child's first question aloud in its own words: the catalogue's
// phrase with the question's numbers (as words in English, as digits elsewhere).
TEST_F(SimLanguage, EachLanguageReadsTheQuestionAloudInItsOwnWords) {
    for (const Texts::LanguageInfo& info : Texts::Choosable()) {
        const std::string code = info.code;
        SimProcess sim({"--lang", code});
        // Preschool hears its questions until someone turns it off.
        simtest::EnterLevel(sim, -1, 1, "EASY");
        const Json s = simtest::StepUntil(
            sim, [](const Json& now) { return now["spoken"].is_string(); }, 10);
        ASSERT_TRUE(s["spoken"].is_string()) << code;
        const Json& quest = s["lastQuest"];
        ASSERT_TRUE(quest["additionQuest"].is_null()) << code;
        const std::string english = quest["type"] == "CONG" ? "{0} plus {1}" : "{0} minus {1}";
        const std::string phrase = code == "en" ? english : SpokenPhrase(code, english);
        ASSERT_FALSE(phrase.empty()) << code;
        const int a = quest["firstNum"], b = quest["secondNum"];
        const bool words = code == "en";
        EXPECT_EQ(s["spoken"], Texts::Fill(phrase, {words ? NumberWords(a) : std::to_string(a),
                                                    words ? NumberWords(b) : std::to_string(b)}))
            << code;
    }
}

}  // namespace
