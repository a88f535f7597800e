// The parents' corner's screens over an in-memory record store: naming a child, erasing
// records only once asked twice, a wrong answer at the gate, and the gate's questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "frontends/desktop/text_runs.hpp"
#include "engine/ui.hpp"
#include "ui/catalogue_text.hpp"
#include "ui/popup_parent_gate.hpp"
#include "ui/popup_parents.hpp"
#include "services/child_records.hpp"
#include "services/services.hpp"
#include "support/fake_record_store.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace corvane::Sumvale;

class ParentsScreens : public ::testing::Test {
protected:
    void SetUp() override { Utils::Services::Current().records = &store; }
    void TearDown() override { Utils::Services::Reset(); }
    fakes::FakeRecordStore store;
    ui_testing::UiScene s;
};

TEST_F(ParentsScreens, AParentTypesAChildsNameAndTheHomeScreenShowsIt) {
    s.ui->popupProfiles->ShowManaging(true);
    s.click(s.ui->popupProfiles, "btnName");
    ASSERT_TRUE(s.ui->popupProfiles->isNaming());
    EXPECT_TRUE(s.ui->popupProfiles->TypeText("Ana\bn\xC3\xA9"));
    EXPECT_EQ(s.ui->popupProfiles->slots[0].name->text, "Ann\xC3\xA9_");
    s.ui->popupProfiles->TypeText("\b\n");
    EXPECT_FALSE(s.ui->popupProfiles->isNaming());
    EXPECT_EQ(store.children()[0].name, "Ann");
    EXPECT_EQ(s.ui->popupHome->childName->text, "Ann");
    EXPECT_FALSE(s.ui->popupProfiles->TypeText("x")) << "nothing takes typing once the name is kept";
}

TEST_F(ParentsScreens, RecordsGoOnlyOnceTheParentSaysSoTwice) {
    Utils::AnswerRecord answer;
    store.addAnswer(answer);
    s.ui->popupParents->Show();
    s.click(s.ui->popupParents, "btnErase");
    ASSERT_TRUE(s.ui->popupParents->confirmErase->activeSelf());
    s.click(s.ui->popupParents, "btnEraseNo");
    EXPECT_EQ(store.answers(1).size(), 1u);
    s.click(s.ui->popupParents, "btnErase");
    s.click(s.ui->popupParents, "btnEraseYes");
    EXPECT_TRUE(store.answers(1).empty());
    EXPECT_EQ(s.ui->popupParents->report().answers, 0);
}

TEST_F(ParentsScreens, LevelsPassedNameEachGradeAsAParentWouldAndWrapInsideTheBox) {
    const int64_t now = Utils::ChildRecords::NowMs();
    for (int grade : {-1, 0, 1, 3})
        for (GameMode mode : {GameMode::EASY, GameMode::NORMAL})
            store.addLevelEnd({now, 1, grade, 2, mode, Utils::LevelOutcome::WON, 60});
    s.ui->popupParents->Show();
    std::string shown;
    for (engine::Text* line : s.ui->popupParents->levelsLines) {
        EXPECT_LE(line->text.size(), 44u) << line->text;
        shown += line->text + " ";
    }
    for (const char* part : {"Levels passed: Preschool: easy 1, normal 1;", "Kindergarten: easy 1, normal 1;",
                             "Grade 1: easy 1,", "Grade 3: easy 1, normal 1"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in: " << shown;
    EXPECT_EQ(shown.find("-1"), std::string::npos);
}

// The arrow to the previous child stands first in the title's row: on the left in English, on
// the right in Arabic, pointing outwards on either side, whenever the language changes.
TEST_F(ParentsScreens, TheChildArrowsPointOutwardsOnTheirSideInEitherDirection) {
    ASSERT_GT(Utils::ChildRecords::Add(), 0);
    struct Side {
        Language language;
        const char* previous;
        const char* next;
    };
    for (const Side& side : {Side{Language::Ar, ">", "<"}, Side{Language::En, "<", ">"}}) {
        Texts::Use(side.language);
        UI::CatalogueText::RefreshAll(s.world);
        s.ui->popupParents->Show();
        const auto& arrows = s.ui->popupParents->childArrows;
        ASSERT_EQ(arrows.size(), 2u);
        const bool rightToLeft = side.language == Language::Ar;
        EXPECT_EQ(arrows[0]->position().x > 0, rightToLeft);
        EXPECT_EQ(arrows[1]->position().x < 0, rightToLeft);
        EXPECT_EQ(arrows[0]->child(0)->getComponent<engine::Text>()->text, side.previous);
        EXPECT_EQ(arrows[1]->child(0)->getComponent<engine::Text>()->text, side.next);
        s.ui->popupParents->Hide();
    }
}

// In Arabic the corner's lines read from the right, but each fact in them keeps its own order:
// "12 - 5" stays one left-to-right run and never turns round to "5 - 12".
TEST_F(ParentsScreens, FactsInARightToLeftLineKeepTheirOrder) {
    Utils::AnswerRecord wrong;
    wrong.timeMs = Utils::ChildRecords::NowMs();
    wrong.operation = QuestType::TRU;
    wrong.firstNum = 12;
    wrong.secondNum = 5;
    wrong.result = 7;
    wrong.tapped = 8;
    store.addAnswer(wrong);
    Texts::Use(Language::Ar);
    s.ui->popupParents->Show();
    const std::string line = s.ui->popupParents->missedLines[0]->text;
    Texts::Use(Language::En);
    bool whole = false;
    for (const Desktop::TextRun& run : Desktop::LayOutRuns(line, true))
        whole = whole || (run.text == "12 - 5" && !run.rightToLeft);
    EXPECT_TRUE(whole) << line;
}

TEST_F(ParentsScreens, AWrongAnswerClosesTheGateForTenSecondsOfUnscaledTime) {
    bool passed = false;
    s.ui->popupParentGate->Open([&passed] { passed = true; });
    engine::Button* hold = s.button(s.ui->popupParentGate, "btnHold");
    const engine::Vec2 at = s.world.camera().worldToScreen(hold->node().position().xy());
    s.world.input().pointerDown(at);
    s.wait(3.1f);
    s.world.input().pointerUp(at);
    s.step();
    auto* gate = s.ui->popupParentGate;
    ASSERT_TRUE(gate->asking());
    // A paused level beneath: the gate's time runs on.
    s.world.clock().setTimeScale(0);
    for (size_t i = 0; i < gate->choices().size(); ++i)
        if (gate->choices()[i] != gate->answer()) {
            s.click(gate, "btnChoice" + std::to_string(i + 1));
            break;
        }
    EXPECT_EQ(gate->step(), UI::PopupParentGate::Step::Closed);
    EXPECT_TRUE(gate->IsShown());
    EXPECT_FALSE(passed);
    EXPECT_EQ(gate->countdownText->text, "Try again in 10 s");
    // The hold step went away under the finger, so its button never saw the release.
    EXPECT_FLOAT_EQ(hold->node().localScale().x, 1.0f) << "the hold button is back to its own size";
    s.wait(5);
    EXPECT_EQ(gate->countdownText->text, "Try again in 5 s");
    s.wait(5);
    EXPECT_EQ(gate->step(), UI::PopupParentGate::Step::Hold);
    s.world.clock().setTimeScale(1);
    s.passParentGate();
    EXPECT_TRUE(passed);
    EXPECT_FALSE(gate->IsShown());
}

// A store whose file refuses answers for now: the corner leads with its long note.
class WaitingStore : public fakes::FakeRecordStore {
public:
    Utils::RecordsHealth health() override {
        Utils::RecordsHealth h;
        h.waiting = 3;
        h.waitingBecause = "database is locked";
        return h;
    }
};

bool WholeUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Chinese has no spaces to break at and its characters are wide, Arabic's are narrow: in every
// language each of the corner's small lines is whole characters and stays inside the box, and
// the long note about the records still shows on its lines.
TEST(ParentsLines, EachLineFitsTheBoxInEveryLanguage) {
    WaitingStore store;
    Utils::Services::Current().records = &store;
    const int64_t now = Utils::ChildRecords::NowMs();
    for (int grade : {-1, 0, 1, 2, 3})
        for (GameMode mode : {GameMode::EASY, GameMode::NORMAL, GameMode::HARD})
            store.addLevelEnd({now, 1, grade, 2, mode, Utils::LevelOutcome::WON, 60});
    ui_testing::UiScene s;
    for (const Texts::LanguageInfo& info : Texts::Choosable()) {
        Texts::Use(info.language);
        s.ui->popupParents->Show();
        const UI::PopupParents& corner = *s.ui->popupParents;
        std::vector<engine::Text*> lines = {corner.secondsText};
        lines.insert(lines.end(), corner.missedLines.begin(), corner.missedLines.end());
        lines.insert(lines.end(), corner.levelsLines.begin(), corner.levelsLines.end());
        EXPECT_FALSE(lines.front()->text.empty()) << info.code;
        for (const engine::Text* line : lines) {
            EXPECT_TRUE(WholeUtf8(line->text)) << info.code << ": " << line->text;
            // The box is 6.3 across; the lines keep off its edges.
            EXPECT_LE(engine::TextWidthEstimate(line->text) * line->shownSize(), 5.9f)
                << info.code << ": " << line->text;
        }
        s.ui->popupParents->Hide();
    }
    Texts::Use(Language::En);
    Utils::Services::Reset();
}

// Over many seeds: four different choices, the answer once among them, in each place and at
// each rank about as often, and no giveaway in how the other three sit around it.
TEST(ParentGateQuestion, GivesNoPatternAway) {
    constexpr int kSeeds = 2000;
    std::array<int, 4> places{}, ranks{};
    std::set<std::string> questions;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        engine::Random random(static_cast<uint64_t>(seed));
        const UI::GateQuestion q = UI::GateQuestion::Draw(random);
        ASSERT_EQ(q.answer, q.first * q.second);
        questions.insert(q.text());
        std::array<int, 4> sorted = q.choices;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << q.text();
        ASSERT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
        ++places[static_cast<size_t>(std::find(q.choices.begin(), q.choices.end(), q.answer) - q.choices.begin())];
        ++ranks[static_cast<size_t>(std::find(sorted.begin(), sorted.end(), q.answer) - sorted.begin())];
        // Every choice, not only the answer, has one partner a few units off and one a few
        // times a factor off.
        for (int c : q.choices) {
            int nearPartners = 0, farPartners = 0;
            for (int d : q.choices) {
                const int gap = std::abs(c - d);
                nearPartners += gap >= 1 && gap <= 4;
                farPartners += gap >= 12 && (gap % q.first == 0 || gap % q.second == 0);
            }
            EXPECT_EQ(nearPartners, 1) << q.text();
            EXPECT_GE(farPartners, 1) << q.text();
        }
    }
    EXPECT_GT(questions.size(), 100u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(places[static_cast<size_t>(i)], kSeeds / 4, kSeeds / 20) << "place " << i;
        EXPECT_NEAR(ranks[static_cast<size_t>(i)], kSeeds / 4, kSeeds / 20) << "rank " << i;
    }
}

}  // namespace
