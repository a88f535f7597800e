// The parents' corner's facts in the real game: every grid shows each fact in the state the
// driver's `facts` gives it, and the fluency line a parent chooses is kept in the child's
// preferences and judges the grid and `facts` alike.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <fstream>
#include <sstream>

#include "core/game_manager.hpp"
#include "engine/prefs.hpp"
#include "platform/records_export.hpp"
#include "services/child_records.hpp"
#include "support/in_process_game.hpp"
#include "ui/custom_button.hpp"
#include "ui/facts_page.hpp"
#include "ui/popup_parents.hpp"
#include "ui/ui_manager.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
using simtest::Json;
namespace Core = corvane::Sumvale::Core;
namespace UI = corvane::Sumvale::UI;
namespace Utils = corvane::Sumvale::Utils;

// Filled by position in the tests, so the order of the fields matters. With missingFactor set,
// second holds the product and not a factor: {NHAN, 7, 42, true, ...} is the fact 7 x ? = 42.
struct Answer {
    QuestType operation;
    int first, second;
    bool missingFactor, right;
    double seconds;
};

class ParentsFactsTest : public simtest::InProcessGameTest {
protected:
    // Records one answer for the child playing. No time is set here, so the tests put answers on
    // separate days by running "advance 1" between calls.
    void give(const Answer& a) {
        Utils::AnswerRecord r;
        r.grade = 1;
        r.operation = a.operation;
        r.firstNum = a.first;
        r.secondNum = a.second;
        r.missingFactor = a.missingFactor;
        r.right = a.right;
        r.seconds = a.seconds;
        r.practice = true;
        r.mode = GameMode::PRACTICE;
        Utils::ChildRecords::RecordAnswer(r);
    }

    // Shows the corner only when it is not up yet, then clicks through to the facts. The page
    // belongs to the popup, so the reference is good only as long as the popup keeps it.
    UI::FactsPage& openFacts() {
        UI::PopupParents* corner = GameManager::Instance->uiManager->popupParents;
        if (!corner->IsShown()) corner->Show();
        run("wait 0.5");
        run("click popupParents/btnFacts");
        return *corner->factsPage;
    }

    // Clears out first, since Json::parse needs the text of this one command and nothing printed
    // before it. Keyed by the fact's text, the map can be looked up with a grid cell's text()
    // directly.
    std::map<std::string, std::string> printedFacts() {
        out.str("");
        driver->runLine("facts");
        std::map<std::string, std::string> states;
        for (const Json& f : Json::parse(out.str())) states[f["fact"]] = f["state"];
        return states;
    }

    // Every cell of every grid against what `facts` prints (a fact not printed was never answered).
    void expectGridsMatchFacts(UI::FactsPage& page) {
        const auto printed = printedFacts();
        size_t inGrids = 0;
        for (int k = 0; k < Utils::kGridKinds; ++k) {
            run("click popupParents/btnKind" + std::to_string(k + 1));
            // A failed ASSERT leaves only this helper, not the calling test, so the checks after
            // the call still run.
            ASSERT_EQ(static_cast<int>(page.shownKind()), k);
            const Utils::FactGrid& grid = *page.gridView->grid;
            for (int row = 0; row < grid.rows(); ++row)
                for (int column = 0; column < Utils::FactGrid::kColumns; ++column) {
                    const std::string fact = grid.factAt(row, column).text();
                    const auto it = printed.find(fact);
                    const std::string expected = it == printed.end() ? "new" : it->second;
                    inGrids += it != printed.end();
                    EXPECT_EQ(Core::ToString(grid.at(row, column)), expected) << fact;
                    // A grid need not start at 0, so the head is firstRow() plus the index: with
                    // firstRow() 1, index 3 is headed 4.
                    EXPECT_EQ(page.rowHeads[static_cast<size_t>(row)]->text, std::to_string(grid.firstRow() + row));
                }
        }
        // The cell loop cannot notice a printed fact that has no cell, so the totals are compared.
        // A fact found in two cells would break the equality too.
        EXPECT_EQ(inGrids, printed.size()) << "a fact answered is missing from the grids";
    }
};

TEST_F(ParentsFactsTest, EveryGridShowsWhatFactsPrints) {
    // Fast on two days: fluent; wrong, or right only once: learning; slow twice: learning.
    const Answer day1[] = {
        {QuestType::CONG, 3, 4, false, true, 1.5}, {QuestType::CONG, 4, 3, false, false, 4},
        {QuestType::TRU, 9, 5, false, true, 1.2},  {QuestType::TRU, 12, 4, false, true, 8},
        {QuestType::NHAN, 7, 6, false, true, 2},   {QuestType::CHIA, 42, 6, false, true, 2.5},
        {QuestType::NHAN, 7, 42, true, true, 2.2}, {QuestType::NHAN, 10, 0, true, false, 3},
    };
    for (const Answer& a : day1) give(a);
    run("advance 1");
    // A second day for all but 4 + 3 and 10 x ? = 0, the two answered wrong. 12 - 4 is right again
    // but takes 8 s both times, so it stays learning, while 3 + 4 at 1.5 s turns fluent.
    for (const Answer& a : {day1[0], day1[2], day1[3], day1[4], day1[5], day1[6]}) give(a);
    run("wait 0.5");
    UI::FactsPage& page = openFacts();
    EXPECT_EQ(page.shownKind(), Utils::GridKind::SUMS) << "the first kind with a fact answered shows first";
    expectGridsMatchFacts(page);
    const auto printed = printedFacts();
    EXPECT_EQ(printed.at("3 + 4"), "fluent");
    EXPECT_EQ(printed.at("12 - 4"), "learning");
    EXPECT_EQ(printed.at("7 x ? = 42"), "fluent");
    EXPECT_EQ(page.learningLines[0]->text.find("Learning now: "), 0u) << page.learningLines[0]->text;
    // Where a parent finds each fact: the heads of its row and its column.
    const struct {
        int tab;
        const char* fact;
        const char* row;
        const char* column;
    } places[] = {{1, "4 + 3", "4", "3"},
                  {2, "12 - 4", "4", "8"},
                  {3, "7 x 6", "7", "6"},
                  {4, "42 / 6", "6", "7"},
                  {5, "7 x ? = 42", "7", "6"}};
    // Rows and columns are not just the two operands. For 12 - 4 the row is the number taken away,
    // 4, and the column the answer, 8; for 42 / 6 they are the divisor 6 and the quotient 7; for 7
    // x ? = 42 the column is the missing factor 6.
    for (const auto& place : places) {
        run("click popupParents/btnKind" + std::to_string(place.tab));
        const Utils::FactGrid& grid = *page.gridView->grid;
        // Without this count a fact absent from the grid would pass, since the checks inside the
        // loop would not run at all.
        int found = 0;
        for (int row = 0; row < grid.rows(); ++row)
            for (int column = 0; column < Utils::FactGrid::kColumns; ++column)
                if (grid.factAt(row, column).text() == place.fact) {
                    ++found;
                    EXPECT_EQ(page.rowHeads[static_cast<size_t>(row)]->text, place.row) << place.fact;
                    EXPECT_EQ(page.columnHeads[static_cast<size_t>(column)]->text, place.column) << place.fact;
                }
        EXPECT_EQ(found, 1) << place.fact;
    }
}

TEST_F(ParentsFactsTest, TheFluencyLineAParentChoosesIsKeptAndJudgesTheGridAndFacts) {
    // Right in 10 s on two days: fluent only within 12 s.
    give({QuestType::CONG, 8, 7, false, true, 10});
    run("advance 1");
    give({QuestType::CONG, 8, 7, false, true, 10});
    run("wait 0.5");
    UI::FactsPage& page = openFacts();
    // No line is chosen yet and 10 s is already too slow, so the fluent state below can only come
    // from the click on 12. grids[0] holds the sums, and its indexes here are the addends.
    EXPECT_EQ(page.facts().grids[0].at(8, 7), Core::FactState::LEARNING);
    const struct {
        const char* button;
        int stored;
        const char* state;
    } choices[] = {{"btnFluency12", 12, "fluent"}, {"btnFluency6", 6, "learning"}, {"btnFluency0", 0, "learning"}};
    // The same two answers are judged anew after each click: 10 s is within 12 but not within 6. A
    // line of 0 gives learning as well, so 0 does not lift the limit.
    for (const auto& choice : choices) {
        run(std::string("click popupParents/") + choice.button);
        out.str("");
        driver->runLine("prefs");
        const Json prefs = Json::parse(out.str());
        EXPECT_EQ(prefs.value("FLUENCY_SECONDS", 0), choice.stored) << choice.button;
        EXPECT_EQ(printedFacts().at("8 + 7"), choice.state) << choice.button;
        expectGridsMatchFacts(page);
    }
    EXPECT_EQ(page.fluencyText->text, Utils::FactsReport::FluencyLine(0));
}

TEST_F(ParentsFactsTest, TheHtmlReportShowsTheSameGridsAndLine) {
    give({QuestType::CONG, 8, 7, false, true, 10});
    give({QuestType::TRU, 9, 5, false, false, 2});
    run("advance 1");
    give({QuestType::CONG, 8, 7, false, true, 10});
    run("wait 0.5");
    openFacts();
    run("click popupParents/btnFluency12");
    run("wait 0.5");
    std::string message;
    const std::string file = data.path() + "/report.html";
    ASSERT_TRUE(Utils::ExportReportHtml(data.path(), file, Utils::ChildRecords::NowMs(), message)) << message;
    std::stringstream html;
    html << std::ifstream(file).rdbuf();
    EXPECT_NE(html.str().find(Utils::FactsReport::FluencyLine(12)), std::string::npos);
    const auto printed = printedFacts();
    // Checked first, so that the loop below is known to include a fact that is fluent only by the
    // 12 s line.
    ASSERT_EQ(printed.at("8 + 7"), "fluent");
    for (const auto& [fact, state] : printed)
        EXPECT_NE(html.str().find("<td class=\"" + state + "\" title=\"" + fact + "\">"), std::string::npos) << fact;
    // 7 + 8 has its own cell, apart from 8 + 7, and stays new because only the latter was
    // answered.
    EXPECT_NE(html.str().find("<td class=\"new\" title=\"7 + 8\">"), std::string::npos);
}

// The corner shows another child than the one playing: that child's facts are judged by their
// own line, and a line chosen there goes to their preferences alone, whether they are the
// first child (whose store stays open) or a later one (whose file is all there is).
TEST_F(ParentsFactsTest, AnotherChildShownIsJudgedByTheirOwnLineAndSetForThemAlone) {
    ASSERT_EQ(Utils::ChildRecords::Add(), 2);
    // The second case runs on what the first left behind: child 2 then plays with a line of 6 s of
    // their own, while child 1 answers 8 + 7 for the first time.
    const struct { int playing, shown; } cases[] = {{1, 2}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("child " + std::to_string(c.shown) + " shown while " + std::to_string(c.playing) + " plays");
        // The child shown chose 12 s while playing; 8 + 7 right in 10 s on two days is fluent by it.
        ASSERT_TRUE(Utils::ChildRecords::SwitchTo(c.shown));
        give({QuestType::CONG, 8, 7, false, true, 10});
        run("advance 1");
        give({QuestType::CONG, 8, 7, false, true, 10});
        run("wait 0.5");
        openFacts();
        // Clicked while this child plays, so the 12 s go to their own preferences before the other
        // child takes over.
        run("click popupParents/btnFluency12");
        run("click popupParents/btnClose");
        run("wait 0.5");
        ASSERT_TRUE(Utils::ChildRecords::SwitchTo(c.playing));
        const std::string shownFolder = c.shown == 1 ? data.path() : data.path() + "/children/2";
        const std::string playingFolder = c.playing == 1 ? data.path() : data.path() + "/children/2";
        // Both the file and the live preferences of the child playing are kept from before the
        // click, because a choice could leak into either one.
        const auto playingFile = engine::PreferenceStore::Peek(playingFolder);
        out.str("");
        driver->runLine("prefs");
        const Json playingBefore = Json::parse(out.str());

        UI::FactsPage& page = openFacts();
        run("click popupParents/btnNextChild");
        ASSERT_EQ(GameManager::Instance->uiManager->popupParents->child(), c.shown);
        EXPECT_TRUE(page.node().activeInHierarchy()) << "the facts stay shown for the next child";
        // By the playing child's line this would be learning: child 1 has chosen none, and child 2
        // has 6 s.
        EXPECT_EQ(page.facts().grids[0].at(8, 7), Core::FactState::FLUENT);
        EXPECT_EQ(page.fluencyText->text, Utils::FactsReport::FluencyLine(12));

        run("click popupParents/btnFluency6");
        EXPECT_EQ(page.facts().grids[0].at(8, 7), Core::FactState::LEARNING);
        EXPECT_EQ(page.fluencyText->text, Utils::FactsReport::FluencyLine(6));
        out.str("");
        driver->runLine("prefs");
        EXPECT_EQ(Json::parse(out.str()), playingBefore) << "the child playing's preferences changed";
        // The driver's prefs speak for the child playing, so the choice made for the shown child
        // is looked for in their file.
        EXPECT_EQ(engine::PreferenceStore::Peek(shownFolder)["FLUENCY_SECONDS"], 6);
        EXPECT_EQ(engine::PreferenceStore::Peek(playingFolder), playingFile);
        run("click popupParents/btnClose");
        run("wait 0.5");
        // The shown child's own game goes by the line chosen for them.
        ASSERT_TRUE(Utils::ChildRecords::SwitchTo(c.shown));
        EXPECT_EQ(printedFacts().at("8 + 7"), "learning");
        out.str("");
        driver->runLine("prefs");
        EXPECT_EQ(Json::parse(out.str()).value("FLUENCY_SECONDS", 0), 6);
    }
}

}  // namespace
