// The parents' corner, the children's picker, the parent gate and the home screen's two
// buttons that lead to them.
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "scene/art.hpp"
#include "scene/layout.hpp"
#include "scene/ui_builder.hpp"
#include "ui/catalogue_text.hpp"
#include "ui/custom_button.hpp"
#include "ui/facts_page.hpp"
#include "ui/parents_pictures.hpp"
#include "ui/popups.hpp"
#include "ui/reading_place.hpp"

namespace corvane::Sumvale::Scene {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace UI = corvane::Sumvale::UI;

namespace {

const Color kChartBack = Color::hex(0x242a78);
const Color kHint = Color::hex(0xc9cdf5);

// Creates the popup's root at the shared popup anchor and puts the popup component on it before
// any child exists. The builders need that order: their button handlers capture the returned popup
// by reference while the children are being made. The root comes back through rootOut because the
// return value is the component.
template <class Popup>
Popup& MakePopup(engine::Scene& scene, const std::string& name, Node*& rootOut) {
    Node& root = scene.createNode(name);
    root.setPosition(Layout::kPopupAnchor);
    rootOut = &root;
    return root.addComponent<Popup>();
}

// Adds the click handler to a Kit button and leaves the button where it is put. Called directly it
// suits a button in the middle of its row, such as btnManage and btnName at x 0; one that stands
// left or right of others goes through RowButton.
template <class Handler>
UI::CustomButton& Button(Node& parent, const std::string& name, Vec2 at, Vec2 size, const Label& label, int layer,
                         float fontSize, Handler handler, Color color = Kit::kButtonColour) {
    auto& button = Kit::Button(parent, name, at, size, label, layer, fontSize, color);
    button.onClick.addSceneListener(handler);
    return button;
}

// A button in a row that starts on the right in a right-to-left language.
template <class Handler>
UI::CustomButton& RowButton(Node& parent, const std::string& name, Vec2 at, Vec2 size, const Label& label, int layer,
                            float fontSize, Handler handler, Color color = Kit::kButtonColour) {
    auto& button = Button(parent, name, at, size, label, layer, fontSize, handler, color);
    UI::ReadingPlace::Mark(button.node());
    return button;
}

// The text counterpart of RowButton, for words that stand beside something in a row, such as a
// title next to its close button or a key's words next to their cell.
engine::Text& RowText(Node& parent, const std::string& name, Vec2 at, float size, const Label& content, int layer,
                      Color color = Kit::kTextColour) {
    engine::Text& text = Kit::Text(parent, name, at, size, content, layer, color);
    UI::ReadingPlace::Mark(text.node());
    return text;
}

// A dimmed screen, a box, its title and a close button on the box's top right.
template <class Popup>
engine::Text& MakeDialog(Node& root, Popup& popup, int layer, Vec2 box, float titleSize, const Label& title) {
    // Layers rise from the dimming to the box, the title and the close button (layer, +1, +2, +3),
    // so whatever the caller adds at layer + 2 also lies over the box.
    Kit::Dim(root, layer);
    Kit::Panel(root, "Box", {0, 0}, box, Kit::kPanelColour, layer + 1);
    // Title and close button share this line, 0.6 under the box's top edge. For the gate's 5.8 by
    // 6.4 box it is 2.6, and the close button's centre is at x 2.35, so its right edge at 2.775
    // stays inside the box edge at 2.9.
    const float top = box.y / 2 - 0.6f;
    RowButton(
        root, "btnClose", {box.x / 2 - 0.55f, top}, {0.85f, 0.85f}, "X", layer + 3, 0.45f,
        [&popup] { popup.OnClickBtnClose(); }, Kit::kBackButtonColour);
    // Moved left by 0.3 to leave room for the close button. The text is returned so that a popup
    // whose title changes can keep it, as the children's picker does.
    return RowText(root, "Title", {-0.3f, top}, titleSize, title, layer + 2);
}

// Asked again before anything goes: a question, a pink button that goes ahead and a gold
// one that keeps everything. Hidden until asked.
template <class Yes, class No>
Node& MakeConfirm(Node& root, const std::string& name, const std::string& yesName, const Label& yesLabel,
                  const std::string& noName, Yes yes, No no, int layer, engine::Text*& question) {
    // Everything hangs under one node, so a single setActive shows or hides the whole question.
    // Callers pass their own layer + 10, which puts this dimming over the popup's buttons at + 2
    // and + 3.
    Node& confirm = root.createChild(name);
    Kit::Dim(confirm, layer);
    Kit::Panel(confirm, "Box", {0, 0}, {5.6f, 3.4f}, Kit::kPanelColour, layer + 1);
    // Left empty and handed back through the reference, since the caller decides the words: the
    // erase question is a fixed catalogue text, while the picker passes its confirmText member
    // here and fills it later.
    question = &Kit::Text(confirm, "Ask", {0, 0.9f}, 0.32f, "", layer + 2);
    Kit::Text(confirm, "Ask2", {0, 0.45f}, 0.28f, TrKey("This cannot be undone."), layer + 2, kHint);
    RowButton(confirm, yesName, {-1.3f, -0.6f}, {2.2f, 0.9f}, yesLabel, layer + 2, 0.4f, yes, Kit::kBackButtonColour);
    RowButton(confirm, noName, {1.3f, -0.6f}, {2.2f, 0.9f}, TrKey("Keep"), layer + 2, 0.4f, no);
    confirm.setActive(false);
    return confirm;
}

// The node is placed and scaled as a whole, so the art keeps its proportions at each size used:
// 0.9 in the picker and 0.62 on the home screen. The badge is added before the art, and the caller
// keeps it to say which child is pictured.
UI::ChildBadge& MakeChildPicture(Node& parent, Vec2 at, float scale, int layer) {
    Node& node = parent.createChild("Picture");
    node.setLocalPosition(at);
    UI::ReadingPlace::Mark(node);
    node.setLocalScale({scale, scale, 1});
    auto& badge = node.addComponent<UI::ChildBadge>();
    Art::AddChildPicture(node, layer);
    return badge;
}

// The report's smallest texts: 12 CSS pixels on a small phone.
constexpr float kReportText = 0.26f;

// A chart on its dark card, with its title above it; `below` is room kept under it for a key.
void MakeChart(Node& root, const std::string& name, const Label& title, float y, UI::ChartKind kind,
               const UI::PopupParents& popup, int layer, float below = 0, float height = 0.95f) {
    // The size is the chart's own area; card and title are worked out from it. With the default
    // height of 0.95 and nothing below, the card is 5.8 wide and 1.57 high.
    const Vec2 kSize{5.6f, height};
    // Adding `below` to the height while lowering the centre by half of it keeps the card's top
    // edge in place, so the room grows downwards only. At y -1.5 the top stays at -0.715 whatever
    // the key needs.
    Kit::Panel(root, name + "Card", {0, y - below / 2}, {kSize.x + 0.2f, kSize.y + 0.62f + below}, kChartBack,
               layer + 1, 0.15f);
    Kit::Text(root, name + "Title", {0, y + kSize.y / 2 + 0.12f}, kReportText, title, layer + 2, kHint);
    Node& chart = root.createChild(name);
    // Set 0.12 below the card's middle, as the title takes the strip at the top.
    chart.setLocalPosition({0, y - 0.12f});
    auto& art = chart.addComponent<UI::ReportChart>();
    art.kind = kind;
    // A pointer, not a copy: the chart reads the popup's own report object, so a report refreshed
    // in place needs no new wiring. The object has to live as long as the chart does.
    art.report = &popup.report();
    art.size = kSize;
    Art::AddReportChart(chart, layer + 3);
}

// The facts page in the corner's place under its tabs: the kinds of question, the grid of
// the kind shown with its heads and key, the facts being learned, practice minutes a day and
// the fluency line with its choices. Hidden until its tab is chosen.
UI::FactsPage& BuildFacts(Node& root, UI::PopupParents& popup, int layer) {
    // Fills the lists of the FactsPage component in index order, so position k, c, r, s or i in a
    // list is also the kind, column, row, state or choice it stands for. Adding or moving an entry
    // shifts that meaning.
    Node& page = root.createChild("Facts");
    auto& facts = page.addComponent<UI::FactsPage>();
    popup.factsPage = &facts;
    for (int k = 0; k < Utils::kGridKinds; ++k) {
        // The loop index serves as grid kind, list position and click argument at once, so it has
        // to follow the enum's order. Buttons 1.05 wide stand 1.15 apart, which leaves a gap of
        // 0.1: the first is at -2.3, the third at 0.
        const auto kind = static_cast<Utils::GridKind>(k);
        facts.kindButtons.push_back(&RowButton(
            page, std::string("btnKind") + std::to_string(k + 1), {-2.3f + 1.15f * static_cast<float>(k), 3.05f},
            {1.05f, 0.82f}, Utils::FactGrid::Sign(kind), layer + 2, 0.5f, [&facts, k] { facts.OnClickKind(k); }));
    }
    facts.gridTitle = &Kit::Text(page, "GridTitle", {0, 2.5f}, kReportText, "", layer + 2, kHint);
    Node& grid = page.createChild("Grid");
    auto& view = grid.addComponent<UI::FactGridView>();
    // Set before the loops below ask the view for cell centres. The heads are placed from the view
    // instead of from numbers of their own, so moving the grid takes them along.
    view.origin = {-2.23f, 1.84f};
    Art::AddFactGrid(grid, layer + 2);
    facts.gridView = &view;
    for (int c = 0; c < Utils::FactGrid::kColumns; ++c) {
        // Row -1 is the place just above the first row, so each head lands over its own column.
        // The text is lowered by 0.03 within that place.
        const Vec2 at = view.centre(-1, c);
        facts.columnHeads.push_back(
            &Kit::Text(page, "Column" + std::to_string(c), {at.x, at.y - 0.03f}, kReportText, "", layer + 2, kHint));
    }
    // The grid has as many rows as columns, so kColumns counts both. Column -1 is the place before
    // the first cell of a row.
    for (int r = 0; r < Utils::FactGrid::kColumns; ++r) {
        const Vec2 at = view.centre(r, -1);
        facts.rowHeads.push_back(
            &Kit::Text(page, "Row" + std::to_string(r), {at.x, at.y - 0.03f}, kReportText, "", layer + 2, kHint));
    }
    // The key: each state's cell and its count in the grid shown.
    for (int s = 0; s < 3; ++s) {
        // Cells stand at -2.5, -0.55 and 1.4, each with its words centred 0.95 further on. The
        // first words, at -1.55 and at most 1.4 wide, end by -0.85 and so clear the second cell.
        const float x = -2.5f + 1.95f * static_cast<float>(s);
        Node& symbol = page.createChild("Key" + std::to_string(s));
        symbol.setLocalPosition({x, -2.2f});
        UI::ReadingPlace::Mark(symbol);
        // The loop index is cast straight to the state, so the key shows the first three states in
        // the enum's order and keyTexts follows the same order.
        symbol.addComponent<UI::FactSymbol>().state = static_cast<Core::FactState>(s);
        Art::AddFactSymbol(symbol, layer + 2);
        engine::Text& keyText =
            RowText(page, "KeyText" + std::to_string(s), {x + 0.95f, -2.23f}, kReportText, "", layer + 2);
        keyText.maxWidth = 1.4f;  // a longer language's words shrink before they reach the next state's cell
        facts.keyTexts.push_back(&keyText);
    }
    // Two lines at -2.62 and -2.90, between the key above and the practice card below.
    for (int i = 0; i < 2; ++i)
        facts.learningLines.push_back(&Kit::Text(page, "Learning" + std::to_string(i),
                                                 {0, -2.62f - 0.28f * static_cast<float>(i)}, kReportText, "",
                                                 layer + 2, Color::hex(0xffe066)));
    // Lower than the report's charts to fit here: a height of 0.6 gives a card of 1.22, from -3.14
    // down to -4.36, between the last learning line at -2.90 and the fluency text at -4.55.
    MakeChart(page, "PracticeChart", TrKey("Practice minutes a day"), -3.75f, UI::ChartKind::PracticeMinutesPerDay,
              popup, layer, 0, 0.6f);
    facts.fluencyText = &Kit::Text(page, "Fluency", {0, -4.55f}, kReportText, "", layer + 2);
    facts.fluencyText->maxWidth = 5.9f;  // a longer language's line shrinks to stay on the screen
    for (size_t i = 0; i < std::size(UI::FactsPage::kFluencyChoices); ++i) {
        // The handler and the node's name carry the seconds, not the position in the list. Zero is
        // the choice that means no set time and reads "Usual"; a choice of 5 would read "5 s" in
        // English.
        const int seconds = UI::FactsPage::kFluencyChoices[i];
        const Label label =
            seconds == 0 ? Label(TrKey("Usual")) : Label(Texts::Fill(Tr("{0} s"), {std::to_string(seconds)}));
        facts.fluencyButtons.push_back(
            &RowButton(page, "btnFluency" + std::to_string(seconds), {-2.3f + 1.15f * static_cast<float>(i), -5.1f},
                       {1.05f, 0.82f}, label, layer + 2, 0.32f, [&facts, seconds] { facts.OnClickFluency(seconds); }));
    }
    page.setActive(false);
    return facts;
}

// The gate is one dialog with three steps, each under a node of its own: hold the button, answer
// the question, wait after a wrong pick. This function only builds them and hands the popup the
// pointers; moving from step to step is the popup's work.
void BuildGate(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& gate = MakePopup<UI::PopupParentGate>(scene, "popupParentGate", root);
    // Over every other popup, the feedback box and the children's picker too.
    const int layer = Layout::kLayerOverlay + 40;
    // Layer 40 clears the highest parts built in the other two popups: the picker starts at 20,
    // its confirmation at 30, and that box's buttons are asked for at 32.
    MakeDialog(*root, gate, layer, {5.8f, 6.4f}, 0.55f, TrKey("For grown-ups"));

    Node& hold = root->createChild("HoldStep");
    Kit::Text(hold, "Hint", {0, 1.5f}, 0.34f, TrKey("Hold the button down"), layer + 2);
    Kit::Text(hold, "Hint2", {0, 1.05f}, 0.34f, TrKey("for three seconds"), layer + 2);
    // No click handler is added, unlike on the other buttons here. This step asks for a hold and
    // not a tap, so the gate is given the button itself.
    auto& holdButton = Kit::Button(hold, "btnHold", {0, -0.3f}, {3.8f, 1.3f}, TrKey("Hold"), layer + 2, 0.6f);
    // The bars only show progress, so they are taken out of pointer hits.
    Kit::Panel(hold, "BarBack", {0, -1.55f}, {4.0f, 0.35f}, kChartBack, layer + 2, 0.15f).raycastTarget = false;
    // Starts with no width and is meant to grow to holdBarWidth. At 3.9 on a 4.0 backing, a full
    // bar leaves 0.05 free at each end.
    auto& bar = Kit::Panel(hold, "Bar", {0, -1.55f}, {0, 0.25f}, Kit::kButtonColour, layer + 3, 0.1f);
    bar.raycastTarget = false;
    gate.holdStep = &hold;
    gate.btnHold = &holdButton;
    gate.holdBar = &bar;
    gate.holdBarWidth = 3.9f;

    Node& question = root->createChild("QuestionStep");
    gate.questionStep = &question;
    gate.questionText = &Kit::Text(question, "Question", {0, 1.3f}, 0.7f, "", layer + 2, Color::hex(0xffe066));
    for (int i = 0; i < UI::PopupParentGate::kChoices; ++i) {
        // Two columns and two rows: choices 0 and 1 at y 0, choices 2 and 3 at y -1.4, even ones
        // on the left. A fifth choice would land on top of the third, so kChoices above 4 needs a
        // new layout here.
        const Vec2 at{i % 2 == 0 ? -1.25f : 1.25f, i < 2 ? 0.0f : -1.4f};
        auto& choice = RowButton(question, "btnChoice" + std::to_string(i + 1), at, {2.2f, 1.1f}, "", layer + 2, 0.55f,
                                 [&gate, i] { gate.OnClickChoice(i); });
        // The label is the first child that Kit::Button gives its node. Several places in these
        // builders reach the label this way, so a child added ahead of it there would break them
        // all.
        gate.choiceTexts.push_back(choice.node().child(0)->getComponent<engine::Text>());
    }

    // After a wrong pick: no buttons but the close button, and the time left.
    Node& closed = root->createChild("ClosedStep");
    gate.closedStep = &closed;
    Kit::Text(closed, "Hint", {0, 1.5f}, 0.34f, TrKey("That was not the answer."), layer + 2);
    gate.countdownText = &Kit::Text(closed, "Countdown", {0, 0.35f}, 0.55f, "", layer + 2, Color::hex(0xffe066));
    Kit::Panel(closed, "BarBack", {0, -0.75f}, {4.0f, 0.35f}, kChartBack, layer + 2, 0.15f).raycastTarget = false;
    // Starts at its full width, where the hold bar starts empty, because this one shows time
    // running out.
    auto& closedBar = Kit::Panel(closed, "Bar", {0, -0.75f}, {3.9f, 0.25f}, Kit::kBackButtonColour, layer + 3, 0.1f);
    closedBar.raycastTarget = false;
    gate.closedBar = &closedBar;
    gate.closedBarWidth = 3.9f;
    Kit::Text(closed, "Hint2", {0, -1.6f}, 0.26f, TrKey("Wrong picks close the gate,"), layer + 2, kHint);
    Kit::Text(closed, "Hint3", {0, -1.95f}, 0.26f, TrKey("so guessing never opens it."), layer + 2, kHint);
    closed.setActive(false);
    p.gate = &gate;
}

// Builds the corner in a fixed order: heading and tabs, the report, the facts page, the erase
// question. The order matters, because the report's parts are later gathered by their position
// among the root's children.
void BuildParents(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupParents>(scene, "popupParents", root);
    // Over the home screen, which stays beneath it.
    const int layer = Layout::kLayerOverlay + 10;
    Kit::MenuBackdrop(*root);
    Kit::Panel(*root, "Panel", {0, -0.05f}, {6.3f, 11.1f}, Kit::kPanelColour, layer);
    // The title is centred at -0.5 and the arrows stand 2.1 to either side of it, at -2.6 and 1.6,
    // which leaves the right end of the row to the close button.
    popup.titleText = &RowText(*root, "Title", {-0.5f, 4.95f}, 0.45f, "", layer + 2);
    // Another child's report, either way round the children, beside the name.
    const char* arrows[] = {"btnPrevChild", "btnNextChild"};
    for (int i = 0; i < 2; ++i) {
        // A constant made anew in each pass and captured by value, so each arrow keeps its own
        // direction: -1 for the previous child, 1 for the next.
        const int step = i == 0 ? -1 : 1;
        auto& arrow = RowButton(*root, arrows[i], {i == 0 ? -2.6f : 1.6f, 4.95f}, {0.8f, 0.8f}, i == 0 ? "<" : ">",
                                layer + 2, 0.45f, [&popup, step] { popup.OnClickChildArrow(step); });
        // The corner points each arrow the way its side of the row faces.
        arrow.node().child(0)->getComponent<engine::Text>()->direction = engine::TextDirection::LeftToRight;
        popup.childArrows.push_back(&arrow.node());
    }
    RowButton(
        *root, "btnClose", {2.6f, 4.95f}, {0.84f, 0.84f}, "X", layer + 3, 0.45f, [&popup] { popup.OnClickBtnClose(); },
        Kit::kBackButtonColour);
    // The report's three periods, then the facts.
    const char* names[] = {"btnWeek", "btnMonth", "btnAll"};
    const TextKey labels[] = {TrKey("Week"), TrKey("Month"), TrKey("All")};
    // Written out rather than computed: a sum of floats may round differently in the browser's build.
    const auto tab = [](int i) {
        // Four tabs 1.47 apart and 1.38 wide, with 0.09 between neighbours. The first three are
        // the periods and the last is the facts tab.
        constexpr float kTabX[] = {-2.205f, -0.735f, 0.735f, 2.205f};
        return Vec2{kTabX[i], 4.05f};
    };
    for (int i = 0; i < 3; ++i) {
        // names, labels and kPeriods are read with the same index, so they have to stay in the
        // same order. The handler passes the period's days and not the index.
        const int days = UI::PopupParents::kPeriods[i];
        popup.periodButtons.push_back(&RowButton(*root, names[i], tab(i), {1.38f, 0.82f}, labels[i], layer + 2, 0.34f,
                                                 [&popup, days] { popup.OnClickPeriod(days); }));
    }
    // Kept apart from periodButtons because it changes the page and not the period.
    popup.factsButton = &RowButton(*root, "btnFacts", tab(3), {1.38f, 0.82f}, TrKey("Facts"), layer + 2, 0.34f,
                                   [&popup] { popup.OnClickFacts(); });
    // Marks where the report begins. Whatever is added to the root from here until the facts page
    // belongs to the report and is hidden with it; the heading and tabs above stay on both pages.
    const size_t reportFrom = root->childCount();
    for (int i = 0; i < 3; ++i)
        popup.summaryLines.push_back(&Kit::Text(*root, "Summary" + std::to_string(i),
                                                {0, 3.5f - 0.32f * static_cast<float>(i)}, 0.26f, "", layer + 2,
                                                Color::hex(0xffe066)));
    // The charts stand 1.7 apart with cards 1.57 high, so 0.13 stays free between them: this card
    // ends at 1.115 and the next begins at 0.985.
    MakeChart(*root, "MinutesChart", TrKey("Minutes played a day"), 1.9f, UI::ChartKind::MinutesPerDay, popup, layer);
    MakeChart(*root, "AnswersChart", TrKey("Answers a day"), 0.2f, UI::ChartKind::AnswersPerDay, popup, layer);
    // The only chart here with a key, so its card is made longer by one key row.
    MakeChart(*root, "AccuracyChart", TrKey("Right answers (%) by operation"), -1.5f,
              UI::ChartKind::AccuracyByOperation, popup, layer, Art::kKeyRowHeight);
    // Small lines under the charts, one under the other.
    const auto line = [](int i) { return -2.85f - 0.28f * static_cast<float>(i); };
    popup.countsText = &Kit::Text(*root, "Counts", {0, line(0)}, kReportText, "", layer + 2, Color::hex(0xffe066));
    popup.secondsText = &Kit::Text(*root, "Seconds", {0, line(1)}, kReportText, "", layer + 2);
    for (int i = 0; i < 2; ++i)
        popup.missedLines.push_back(
            &Kit::Text(*root, "Missed" + std::to_string(i), {0, line(2 + i)}, kReportText, "", layer + 2));
    for (int i = 0; i < 3; ++i)
        popup.levelsLines.push_back(
            &Kit::Text(*root, "Levels" + std::to_string(i), {0, line(4 + i)}, kReportText, "", layer + 2));
    // This row counts as part of the report: the facts page puts its fluency buttons at the same
    // height, -5.1, so the two rows cannot be shown together.
    RowButton(
        *root, "btnErase", {-1.6f, -5.1f}, {2.6f, 0.82f}, TrKey("Erase records"), layer + 2, 0.3f,
        [&popup] { popup.OnClickBtnErase(); }, Kit::kBackButtonColour);
    RowButton(*root, "btnChildren", {1.6f, -5.1f}, {2.6f, 0.82f}, TrKey("Children"), layer + 2, 0.34f,
              [&popup] { popup.OnClickBtnChildren(); });
    UI::FactsPage& facts = BuildFacts(*root, popup, layer);
    // Takes the children from reportFrom up to, but not including, the last one, which is the
    // facts page just built. With reportFrom 10 and 40 children, 10 to 38 are taken and 39 is left
    // out. A node added to the root after BuildFacts and before this loop would put the facts page
    // itself into the report.
    for (size_t i = reportFrom; i + 1 < root->childCount(); ++i) facts.reportPage.push_back(root->child(i));

    engine::Text* ask = nullptr;
    // Made after the loop above, so the question is not one of the report's parts and does not
    // come and go with them.
    popup.confirmErase = &MakeConfirm(
        *root, "ConfirmErase", "btnEraseYes", TrKey("Erase"), "btnEraseNo", [&popup] { popup.OnClickBtnEraseYes(); },
        [&popup] { popup.OnClickBtnEraseNo(); }, layer + 10, ask);
    ask->text = Tr("Erase every answer of this child?");
    // MakeConfirm wrote this text with empty plain words and so without a catalogue key. The key
    // is attached here so that the question is written again when the language changes; setting
    // the text alone would leave it in the old one.
    ask->node().addComponent<UI::CatalogueText>().key = TrKey("Erase every answer of this child?");
    p.parents = &popup;
}

// The picker is one dialog with six child slots and, under them, a row that is either the
// Grown-ups button or the managing buttons. Its layer lies between the parents' corner at 10 and
// the gate at 40.
void BuildProfiles(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupProfiles>(scene, "popupProfiles", root);
    const int layer = Layout::kLayerOverlay + 20;
    popup.titleText = &MakeDialog(*root, popup, layer, {6.0f, 8.4f}, 0.5f, "");
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        // Slots fill row by row, two to a row: slot 0 at (-1.4, 2.2), slot 1 at (1.4, 2.2), slot 5
        // at (1.4, -0.9). Buttons 1.35 high stand 1.55 apart, which leaves 0.2 between rows.
        const Vec2 at{i % 2 == 0 ? -1.4f : 1.4f, 2.2f - 1.55f * static_cast<float>(row)};
        auto& button = RowButton(
            *root, "btnChild" + std::to_string(i + 1), at, {2.6f, 1.35f}, "", layer + 2, 0.3f,
            [&popup, i] { popup.OnClickChild(i); }, Color::hex(0xffffff));
        engine::Text* name = button.node().child(0)->getComponent<engine::Text>();
        // Moves the name off the button's middle to make room for the picture at -0.8. Being off
        // centre, the name is then marked as well, so that it changes sides together with the
        // picture.
        button.node().child(0)->setLocalPosition({0.35f, 0});
        UI::ReadingPlace::Mark(*button.node().child(0));
        name->color = Kit::kButtonTextColour;
        // The slot's place in the list is the index its button passes to OnClickChild, so slots
        // have to be added in button order.
        popup.slots.push_back({&button.node(), &MakeChildPicture(button.node(), {-0.8f, 0}, 0.9f, layer + 3), name});
    }
    popup.moreText = &Kit::Text(*root, "More", {0, -2.2f}, 0.24f, "", layer + 2, kHint);
    popup.btnManage =
        &Button(*root, "btnManage", {0, -3.3f}, {3.6f, 0.9f}, TrKey("Grown-ups"), layer + 2, 0.38f, [&popup] {
             popup.OnClickBtnManage();
         }).node();
    // These buttons take the same row, y -3.3, as btnManage. The popup holds both nodes because
    // only one of them can be shown at a time.
    Node& managing = root->createChild("Managing");
    RowButton(managing, "btnAdd", {-1.85f, -3.3f}, {1.75f, 0.9f}, TrKey("Add"), layer + 2, 0.36f,
              [&popup] { popup.OnClickBtnAdd(); });
    // A name is typed on a keyboard; where there is none the picture stands for the child.
    Button(managing, "btnName", {0, -3.3f}, {1.75f, 0.9f}, TrKey("Name"), layer + 2, 0.36f,
           [&popup] { popup.OnClickBtnName(); });
    RowButton(
        managing, "btnRemove", {1.85f, -3.3f}, {1.75f, 0.9f}, TrKey("Remove"), layer + 2, 0.36f,
        [&popup] { popup.OnClickBtnRemove(); }, Kit::kBackButtonColour);
    popup.managing = &managing;

    // The last argument is the popup's own pointer, which MakeConfirm sets to the question text,
    // so the popup can write the words itself before it shows the box.
    popup.confirmRemove = &MakeConfirm(
        *root, "ConfirmRemove", "btnRemoveYes", TrKey("Remove"), "btnRemoveNo",
        [&popup] { popup.OnClickBtnRemoveYes(); }, [&popup] { popup.OnClickBtnRemoveNo(); }, layer + 10,
        popup.confirmText);
    p.profiles = &popup;
}

}  // namespace

// Adds both buttons to the home popup's existing root and stores the child's name and badge in it,
// so the home popup can show who is playing. It uses the menu's layer, not the overlays'.
void BuildHomeParentsButtons(Node& homeRoot, UI::PopupHome& home) {
    const int layer = Layout::kLayerMenu;
    // Who is playing, top left; a tap opens the children's picker.
    auto& child = RowButton(
        homeRoot, "btnProfile", {-1.45f, 4.85f}, {2.9f, 0.95f}, "", layer + 2, 0.32f,
        [&home] { home.OnClickBtnProfile(); }, Color::hex(0xffffff));
    // As in the picker's slots, the name moves right to leave the left part of the button to the
    // picture.
    child.node().child(0)->setLocalPosition({0.35f, 0});
    UI::ReadingPlace::Mark(*child.node().child(0));
    home.childName = child.node().child(0)->getComponent<engine::Text>();
    home.childName->color = Kit::kButtonTextColour;
    home.childBadge = &MakeChildPicture(child.node(), {-0.95f, 0}, 0.62f, layer + 3);
    // Small and out of the way: it only leads to the parent gate.
    RowButton(
        homeRoot, "btnParents", {1.75f, 4.85f}, {2.2f, 0.84f}, TrKey("Parents"), layer + 2, 0.34f,
        [&home] { home.OnClickBtnParents(); }, Kit::kBackButtonColour);
}

// Each builder sets its own pointer in popups (parents, profiles, gate) and leaves the others as
// they are. They run from the lowest layer to the highest: 10, 20, 40.
void BuildParentsPopups(engine::Scene& scene, UiPopups& popups) {
    BuildParents(scene, popups);
    BuildProfiles(scene, popups);
    BuildGate(scene, popups);
}

}  // namespace corvane::Sumvale::Scene
