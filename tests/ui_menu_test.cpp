// The menus as a child meets them: real presses on the popups the game builds.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "services/child_records.hpp"
#include "services/services.hpp"
#include "support/fake_record_store.hpp"
#include "ui/custom_button.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace ui_testing;
using corvane::Sumvale::Core::GameBase;

// Presses buttons on the game's own popups in a small scene and checks what a child would see and
// hear: the popup that shows, the buttons that answer, the sounds played and the marks drawn.
// Locks and pictures are looked for in the draw list, by taking the middle of each shape into the
// button's own coordinates and comparing layers. The popups take up the chosen grade and the
// stored progress when shown, so tests set these first, then show the popup and give its buttons
// time to pop in. The last tests cover the home screen's note about saved progress.
int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// WCAG's relative luminance and contrast ratio.
float Luminance(engine::Color c) {
    // Turns an sRGB channel back into linear light, which the weights below need.
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal luminance to 21 for black on white: 1.05 / 0.05.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// The distance between the strongest and the weakest channel: 0 for any grey, 0.8 for (0.9, 0.5,
// 0.1).
float Chroma(engine::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// The middle of a shape; polygons and lines are given by their points alone.
engine::Vec2 Middle(const engine::Primitive& p) {
    if (p.points.empty()) return p.center;
    engine::Vec2 sum{};
    for (engine::Vec2 v : p.points) sum = sum + v;
    return sum * (1.0f / static_cast<float>(p.points.size()));
}

// Shapes drawn over a button's label inside its face: what a lock or badge would be.
int ShapesOverLabel(engine::World& world, const UI::CustomButton& button) {
    const engine::Image& face = *button.targetImage.get();
    // Relies on the button's first child carrying the label's text; without one there is no layer
    // to compare with.
    const int labelLayer = button.node().child(0)->getComponent<engine::Text>()->layer;
    int shapes = 0;
    for (const engine::Primitive& p : world.drawList().primitives()) {
        // In the button's own coordinates its place and scale drop out, so the face's half size
        // can serve as the limit.
        const engine::Vec2 local = button.node().inverseTransformPoint(Middle(p));
        // Strictly above the label's layer, so that neither the face nor the label itself is
        // counted.
        if (p.layer > labelLayer && std::fabs(local.x) <= face.size.x * 0.5f &&
            std::fabs(local.y) <= face.size.y * 0.5f)
            ++shapes;
    }
    return shapes;
}

struct GradeCase {
    int grade;
    bool levelsOpen;
};

class LevelListByGrade : public ::testing::TestWithParam<GradeCase> {};

TEST_P(LevelListByGrade, EveryEntryIsOpenOrClosedWithItsGrade) {
    UiScene s;
    const GradeCase c = GetParam();
    s.game->currentSessionChoosingGrade = c.grade;
    s.game->currentSessionChoosingLevel = 1;
    auto* popup = s.ui->popupSelectingLevel;
    // Read before the list is first shown closed, while the face still has its open colour; the
    // later comparisons rest on it.
    const engine::Color openFace = popup->levelItems[0]->getComponentInChildren<UI::CustomButton>()->targetImage->color;
    s.ui->popupHome->Hide();
    // Shown closed first: an open list must get its own look back.
    s.game->currentSessionChoosingGrade = 3;
    popup->Show();
    s.wait(0.8f);
    popup->Hide();
    s.game->currentSessionChoosingGrade = c.grade;
    popup->Show();
    s.wait(0.8f);  // every button has popped in
    EXPECT_EQ(popup->gradeText->text, GameBase::GradeToString(c.grade));
    ASSERT_EQ(popup->levelItems.size(), 15u);
    for (size_t i = 0; i < popup->levelItems.size(); ++i) {
        // Each level item is a holder whose first child is the button, and the button's own first
        // child is the number.
        engine::Node& levelButton = *popup->levelItems[i]->child(0);
        const auto& button = *levelButton.getComponent<UI::CustomButton>();
        EXPECT_EQ(button.isInteractable(), c.levelsOpen) << "level " << i + 1;
        // A closed level looks it: a greyed face that still lets its number read, and a lock.
        const engine::Color face = button.targetImage->color;
        const engine::Color number = levelButton.child(0)->getComponent<engine::Text>()->color;
        EXPECT_EQ(face == openFace, c.levelsOpen) << "level " << i + 1;
        if (!c.levelsOpen) {
            // Greyed means less than half of the open face's chroma, so a slightly darker version
            // of the same colour would not pass.
            EXPECT_LT(Chroma(face), Chroma(openFace) * 0.5f) << "level " << i + 1;
        }
        // 4.5 to 1 is WCAG's AA minimum for ordinary text, and it is asked of open and closed
        // levels alike.
        EXPECT_GE(Contrast(face, number), 4.5f) << "level " << i + 1;
        EXPECT_EQ(ShapesOverLabel(s.world, button) > 0, !c.levelsOpen) << "level " << i + 1;
        EXPECT_EQ(levelButton.child(0)->getComponent<engine::Text>()->text, std::to_string(i + 1));
        EXPECT_FALSE(levelButton.child(2)->activeSelf());
        EXPECT_FLOAT_EQ(levelButton.localScale().x, 1.0f);
    }
    // A closed level neither leads on nor plays the press sound.
    s.click(popup, "btnLevel4");
    // The session started on level 1, so a closed level 4 must leave that 1 in place.
    EXPECT_EQ(s.game->currentSessionChoosingLevel, c.levelsOpen ? 4 : 1);
    EXPECT_EQ(s.ui->popupSelectMode->IsShown(), c.levelsOpen);
    EXPECT_EQ(popup->IsShown(), !c.levelsOpen);
    EXPECT_EQ(Count(s.played, "PRESS_BUTTON"), c.levelsOpen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Grades, LevelListByGrade,
                         ::testing::Values(GradeCase{-1, true}, GradeCase{0, true}, GradeCase{1, true},
                                           GradeCase{2, true}, GradeCase{3, false}));

TEST(LevelList, LevelButtonsKeepThePressSoundOnEveryShowing) {
    UiScene s;
    s.game->currentSessionChoosingGrade = 1;
    auto* levels = s.ui->popupSelectingLevel;
    // Showing the list again must neither lose the press sound nor add a second one. The round's
    // number is also the level pressed, so the chosen level has to change each time.
    for (int showing = 1; showing <= 3; ++showing) {
        levels->Show();
        s.wait(0.8f);
        // Cleared just before the press, so that sounds from opening the list or from the last
        // round's Back do not count.
        s.played.clear();
        s.click(levels, "btnLevel" + std::to_string(showing));
        EXPECT_EQ(s.game->currentSessionChoosingLevel, showing);
        EXPECT_EQ(Count(s.played, "PRESS_BUTTON"), 1) << "showing " << showing;
        // Back from the mode choice shows the level list again.
        s.click(s.ui->popupSelectMode, "btnBack");
        EXPECT_TRUE(levels->IsShown());
        EXPECT_FALSE(s.ui->popupSelectMode->IsShown());
    }
}

// What the level list marks: a passed level's star, a boss level's face, and a grade that is
// not open yet. A level counts as passed by what a win leaves in the child's preferences
// (the next level unlocked) or, for the last level, in the child's records.
struct MarksCase {
    const char* name;
    int grade;
    // Preference keys and values, written to the store before the list is shown.
    std::vector<std::pair<std::string, int>> stored;
    std::vector<std::pair<int, corvane::Sumvale::Utils::LevelOutcome>> ends;  // level ends of `grade`
    // The levels that must carry a star; all others up to 15 must not.
    std::vector<int> passed;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
// bytes, so it has to stay in the same namespace as MarksCase.
void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

class LevelMarks : public ::testing::TestWithParam<MarksCase> {
protected:
    // The fake is in place before the test's body builds its scene.
    void SetUp() override { corvane::Sumvale::Utils::Services::Current().records = &records; }
    // Runs before the fixture's members are destroyed, so the services do not keep a pointer to a
    // record store that is gone.
    void TearDown() override { corvane::Sumvale::Utils::Services::Reset(); }
    fakes::FakeRecordStore records;
};

TEST_P(LevelMarks, TheListMarksPassedAndBossLevels) {
    const MarksCase& c = GetParam();
    UiScene s;
    for (const auto& [key, value] : c.stored) s.store.setInt(key, value);
    // Written before the popup is shown, like the preferences, since the stars are settled as the
    // list opens.
    for (const auto& [level, outcome] : c.ends)
        records.addLevelEnd({0, records.currentChild(), c.grade, level, GameMode::EASY, outcome, 60});
    s.game->currentSessionChoosingGrade = c.grade;
    auto* popup = s.ui->popupSelectingLevel;
    popup->Show();
    s.wait(0.8f);
    for (int level = 1; level <= 15; ++level) {
        engine::Node& button = *popup->levelItems[static_cast<size_t>(level - 1)]->child(0);
        const bool passed = std::count(c.passed.begin(), c.passed.end(), level) > 0;
        EXPECT_EQ(button.findChild("Star")->activeInHierarchy(), passed) << "level " << level;
        // Levels 5, 10 and 15 are the boss levels, in the closed grade too.
        EXPECT_EQ(button.findChild("Boss")->activeInHierarchy(), level % 5 == 0) << "level " << level;
        EXPECT_EQ(button.getComponent<UI::CustomButton>()->isInteractable(), c.grade != 3) << "level " << level;
    }
    EXPECT_EQ(popup->comingSoon->activeInHierarchy(), c.grade == 3);
}

using Outcome = corvane::Sumvale::Utils::LevelOutcome;
// A key names the grade and then the unlocked level: 1_2 and 1_4 mark levels 1 and 3 of grade 1,
// while 1_9 holds 0 and marks nothing. Level 15 passes in three ways: by level 16, by the next
// grade's level 1, or by a won end in the records. The records count for the last level only, so
// the won level 4 gets no star.
INSTANTIATE_TEST_SUITE_P(
    Progress, LevelMarks,
    ::testing::Values(
        MarksCase{"NothingWonYet", 0, {}, {}, {}},
        MarksCase{"TheNextLevelUnlockedMarksTheOneBefore",
                  1,
                  {{"LEVEL_UNLOCKED_1_2", 1}, {"LEVEL_UNLOCKED_1_4", 1}, {"LEVEL_UNLOCKED_1_9", 0}},
                  {},
                  {1, 3}},
        MarksCase{"OnlyOneReadsAsUnlocked", 0, {{"LEVEL_UNLOCKED_0_5", 2}}, {}, {}},
        MarksCase{"AnotherGradesProgressIsNotThisOnes", 1, {{"LEVEL_UNLOCKED_0_4", 1}}, {}, {}},
        MarksCase{"TheLastLevelByTheLevelAfterIt", -1, {{"LEVEL_UNLOCKED_-1_16", 1}}, {}, {15}},
        MarksCase{"TheLastLevelByTheNextGradesFirst", 0, {{"LEVEL_UNLOCKED_1_1", 1}}, {}, {15}},
        MarksCase{"TheLastLevelByAWonEndInTheRecords", 2, {}, {{15, Outcome::LOST}, {15, Outcome::WON}}, {15}},
        MarksCase{"ALostOrLeftEndIsNoPass", 2, {}, {{15, Outcome::LOST}, {15, Outcome::LEFT}, {4, Outcome::WON}}, {}},
        MarksCase{"TheClosedGradeIsComingSoon", 3, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradeList, OnlyTheClosedGradeSaysComingSoon) {
    UiScene s;
    for (engine::Node* button : s.ui->popupSelectingGrade->btnList) {
        engine::Node* sticker = button->findChild("ComingSoon");
        // The other grades must not have the sticker at all; a hidden one would fail here too.
        EXPECT_EQ(sticker != nullptr, button->name() == "btnGrade3") << button->name();
        if (sticker) EXPECT_EQ(sticker->child(0)->getComponent<engine::Text>()->text, "Coming soon");
    }
}

// Counts how often the board is shown, that is how often a level is prepared.
class CountingBoard : public UI::PopupInGame {
public:
    int showings = 0;
    // Counts and then hands on to the real board, so that it is still prepared as usual.
    void OnShowing() override {
        ++showings;
        PopupInGame::OnShowing();
    }
};

TEST(ModeChoice, PressesDuringTheFadeChangeNothingAndTheLevelIsPreparedOnce) {
    UiScene s;
    // The board goes into the manager's field in place of the built one, so the way from mode
    // choice to level ends on the counter.
    auto& board = s.world.activeScene()->createNode("CountingBoard").addComponent<CountingBoard>();
    s.ui->popupInGame = &board;
    s.game->currentSessionChoosingGrade = 1;
    s.game->currentSessionChoosingLevel = 3;
    s.ui->popupSelectMode->Show();
    s.step();

    s.click(s.ui->popupSelectMode, "btnEasy");
    EXPECT_EQ(s.fading->_anim->currentClip(), "fadingIn");
    s.click(s.ui->popupSelectMode, "btnHard");  // while the fade-in clip plays
    // A little longer than the fade-in clip, so the next press falls after the clip has ended but
    // before the board is shown, as the zero count below confirms.
    s.wait(kFadeClip + 0.1f);
    s.click(s.ui->popupSelectMode, "btnNormal");  // while the covered screen waits
    EXPECT_TRUE(s.ui->popupSelectMode->IsShown());
    EXPECT_EQ(board.showings, 0);

    // Time for the rest of the change; any second preparation set off by the extra presses would
    // show in the count.
    s.wait(2.0f);
    EXPECT_EQ(board.showings, 1);
    EXPECT_FALSE(s.ui->popupSelectMode->IsShown());
    EXPECT_TRUE(board.IsShown());
    EXPECT_EQ(s.game->currentGameMode, GameMode::EASY) << "the mode chosen first stands";
}

// The shapes of a button's picture: drawn over its face, left of its middle, not text.
std::vector<const engine::Primitive*> PictureShapes(engine::World& world, const engine::Button& button) {
    const engine::Image& face = *button.targetImage.get();
    std::vector<const engine::Primitive*> shapes;
    for (const engine::Primitive& p : world.drawList().primitives()) {
        const engine::Vec2 local = button.node().inverseTransformPoint(Middle(p));
        // The word is left out by its kind and the face by its layer. Only the left half counts,
        // from the face's edge up to, but not including, its middle.
        if (p.kind != engine::Primitive::Kind::Text && p.layer > face.layer && local.x < 0 &&
            local.x >= -face.size.x * 0.5f && std::fabs(local.y) <= face.size.y * 0.5f)
            shapes.push_back(&p);
    }
    return shapes;
}

// A child who cannot read yet tells the grades by their pips, one more each grade up, and
// the speeds by what goes that fast; every button stays big enough for a small finger.
TEST(MenuPictures, GradeAndSpeedButtonsShowAPictureBesideTheirWord) {
    UiScene s;
    s.ui->popupHome->Hide();
    s.ui->popupSelectingGrade->Show();
    s.wait(0.8f);
    size_t pips = 0;
    for (int grade = -1; grade <= 3; ++grade) {
        const engine::Button& button = *s.button(s.ui->popupSelectingGrade, "btnGrade" + std::to_string(grade));
        const size_t shapes = PictureShapes(s.world, button).size();
        // Strictly more than the grade before, starting from none, so even the first grade needs
        // at least one shape.
        EXPECT_GT(shapes, pips) << "grade " << grade;
        pips = shapes;
        EXPECT_GE(button.targetImage->size.y, 1.1f);
    }
    s.ui->popupSelectingGrade->Hide();
    s.ui->popupSelectMode->Show();
    s.step();
    std::vector<std::vector<engine::Color>> looks;
    for (const char* name : {"btnEasy", "btnNormal", "btnHard"}) {
        const engine::Button& button = *s.button(s.ui->popupSelectMode, name);
        std::vector<engine::Color> look;
        for (const engine::Primitive* p : PictureShapes(s.world, button)) look.push_back(p->color);
        EXPECT_GE(look.size(), 5u) << name;
        // Two looks differ when their number of shapes or any colour in the sequence differs, so
        // the same picture on two speeds would fail.
        for (const auto& other : looks) EXPECT_NE(look, other) << name;
        looks.push_back(look);
        EXPECT_GE(button.targetImage->size.y, 1.1f);
    }
}

}  // namespace

namespace {

using corvane::Sumvale::UI::PopupHome;

TEST(HomeNotice, ALongPathBreaksBetweenFoldersAndWordsAtSpaces) {
    const auto lines =
        PopupHome::WrapNotice("kept it as /home/ana/.local/share/sumvale/prefs.txt.corrupt-20261223", 20);
    // The last name alone has 26 characters and no slash, so a limit of 20 also forces a cut
    // inside a name.
    for (auto& line : lines) EXPECT_LE(line.size(), 20u) << line;
    std::string joined;
    for (auto& line : lines) joined += line;
    // Joined without anything between them, the lines give back the whole text: a break in a path
    // neither drops nor adds a character.
    EXPECT_EQ(joined, "kept it as /home/ana/.local/share/sumvale/prefs.txt.corrupt-20261223");
    // These are 17 characters; "ana/" would make 21, one more than fits, so the break comes after
    // the slash.
    EXPECT_EQ(lines[0], "kept it as /home/");
    // "one two" takes 7 of the 8 characters. The space at the break belongs to neither line.
    EXPECT_EQ(PopupHome::WrapNotice("one two three", 8), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(PopupHome::WrapNotice("short", 20), std::vector<std::string>{"short"});
    // An empty text still gives one line, an empty one, rather than no lines.
    EXPECT_EQ(PopupHome::WrapNotice("", 20), std::vector<std::string>{""});
}

TEST(HomeNotice, AProblemWithTheSavedProgressIsToldOnceOnTheHomeScreen) {
    UiScene s;
    auto* home = s.ui->popupHome;
    home->Show();
    ASSERT_NE(home->noticePanel, nullptr);
    EXPECT_FALSE(home->noticePanel->activeInHierarchy()) << "all is well: no note";
    home->Hide();
    // A save that cannot land: the store's file name is taken by a folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sumvale-notice-" + std::to_string(::getpid()));
    engine::PreferenceStore& store = s.store;
    ASSERT_TRUE(store.open(dir.string()));
    // Done after the store has opened without trouble. The inner folder keeps the one in the
    // file's place from being empty, so it cannot just be removed to make room.
    std::filesystem::create_directories(store.filePath() + "/blocked");
    // The scene has bound its store to GameBase, so changing this setting tries to save there and
    // leaves the problem to be told.
    GameBase::FxSoundSetting(false);
    ASSERT_FALSE(GameBase::SavedProgressProblems().empty());
    home->Show();
    EXPECT_TRUE(home->noticePanel->activeInHierarchy());
    EXPECT_NE(home->noticeLines[0]->text.find("saved progress"), std::string::npos);
    EXPECT_FALSE(home->noticeLines[1]->text.empty());
    home->Hide();
    // The problem has not gone away, so the note stays hidden only because it was already shown.
    home->Show();
    EXPECT_FALSE(home->noticePanel->activeInHierarchy()) << "told once";
    std::filesystem::remove_all(dir);
}

}  // namespace
