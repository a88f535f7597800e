// The parents' corner's screens over an in-memory record store: naming a child, erasing
// records only once asked twice, a wrong answer at the gate.
#include <gtest/gtest.h>

#include "engine/ui.hpp"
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

TEST_F(ParentsScreens, AWrongAnswerAtTheGateStartsItOver) {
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
    for (size_t i = 0; i < gate->choices().size(); ++i)
        if (gate->choices()[i] != gate->answer()) {
            s.click(gate, "btnChoice" + std::to_string(i + 1));
            break;
        }
    EXPECT_FALSE(gate->asking());
    EXPECT_TRUE(gate->IsShown());
    EXPECT_FALSE(passed);
    // The hold step went away under the finger, so its button never saw the release.
    EXPECT_FLOAT_EQ(hold->node().localScale().x, 1.0f) << "the hold button is back to its own size";
    s.passParentGate();
    EXPECT_TRUE(passed);
    EXPECT_FALSE(gate->IsShown());
}

}  // namespace
