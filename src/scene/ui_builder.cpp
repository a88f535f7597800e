#include "scene/ui_builder.hpp"

#include <algorithm>
#include <string>

#include "core/build_settings.hpp"
#include "core/game_base.hpp"
#include "core/grade_name.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "scene/art.hpp"
#include "scene/countdown_ring.hpp"
#include "scene/layout.hpp"
#include "scene/practice_hint.hpp"
#include "ui/catalogue_text.hpp"
#include "ui/custom_button.hpp"
#include "ui/popups.hpp"
#include "ui/reading_place.hpp"
#include "ui/splash.hpp"

namespace corvane::Sumvale::Scene {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace UI = corvane::Sumvale::UI;

namespace {

const Color kPanel = Color::hex(0x30358f);
const Color kPanelEdge = Color::hex(0x5f66d9);
const Color kButton = Color::hex(0xffc93c);
// Ways back and out wear a softer colour than the ways on.
const Color kBackButton = Color::hex(0xff9eb5);
// Toggles are white so their green ON and red OFF stand out.
const Color kToggleButton = Color::hex(0xffffff);
// A disabled button's face: greyed, still dark-on-light enough to read its label.
const Color kDisabledButton = Color::hex(0xaeb1d6);
const Color kButtonText = Color::hex(0x2b2f77);
const Color kText = Color::hex(0xffffff);

engine::Text& MakeText(Node& parent, const std::string& name, Vec2 at, float size, const Label& content, int layer,
                       Color color = kText) {
    Node& node = parent.createChild(name);
    node.setLocalPosition(at);
    auto& text = node.addComponent<engine::Text>();
    text.text = content.text();
    if (content.key.english) node.addComponent<UI::CatalogueText>().key = content.key;
    text.fontSize = size;
    text.color = color;
    text.bold = true;
    text.layer = layer;
    return text;
}

engine::Image& MakePanel(Node& parent, const std::string& name, Vec2 at, Vec2 size, Color color, int layer,
                         float radius = 0.3f) {
    Node& node = parent.createChild(name);
    node.setLocalPosition(at);
    auto& image = node.addComponent<engine::Image>();
    image.size = size;
    image.color = color;
    image.cornerRadius = radius;
    image.layer = layer;
    return image;
}

// A big rounded button: a target image, the CustomButton and a label.
UI::CustomButton& MakeButton(Node& parent, const std::string& name, Vec2 at, Vec2 size, const Label& label, int layer,
                             float fontSize = 0.5f, bool withLabel = true, Color color = kButton) {
    Node& node = parent.createChild(name);
    node.setLocalPosition(at);
    auto& image = node.addComponent<engine::Image>();
    image.size = size;
    image.color = color;
    image.cornerRadius = std::min(size.x, size.y) * 0.35f;
    image.layer = layer;
    image.sprite = "button_normal";
    auto& button = node.addComponent<UI::CustomButton>();
    button.targetImage = image.handle<engine::Image>();
    button.imgNormal = "button_normal";
    button.imgDisable = "button_disabled";
    button.imgPressed = "button_pressed";
    button.disabledColor = kDisabledButton;
    Art::AddButtonLock(node, layer + 3);
    // A longer language's label is drawn smaller rather than past the button's edges.
    if (withLabel) MakeText(node, "Label", {0, 0}, fontSize, label, layer + 1, kButtonText).maxWidth = size.x - 0.3f;
    return button;
}

// Each root is named after its UiManager field, so "popupHome/btnPlay" names a button.
template <class Popup>
Popup& MakePopup(engine::Scene& scene, const std::string& name, Node*& rootOut) {
    Node& root = scene.createNode(name);
    root.setPosition(Layout::kPopupAnchor);
    rootOut = &root;
    return root.addComponent<Popup>();
}

// The menus' back button, at the bottom centre.
template <class Popup>
void MakeBackButton(Node& parent, Popup& popup, float y, int layer) {
    auto& back = MakeButton(parent, "btnBack", {0, y}, {2.6f, 1.0f}, TrKey("Back"), layer, 0.45f, true, kBackButton);
    back.onClick.addSceneListener([&popup] { popup.OnClickBtnBack(); });
}

// The menus' panel; it also keeps presses from reaching what lies beneath.
void MakeMenuPanel(Node& root, int layer) { MakePanel(root, "Panel", {0, 0}, {6.2f, 10.6f}, kPanel, layer); }

// The menus' own picture of the sky and the town, over whatever a level left on the field.
constexpr int kLayerBackdrop = Layout::kLayerMenu - 60;
void MakeMenuBackdrop(Node& root) {
    Node& backdrop = root.createChild("Backdrop");
    backdrop.setLocalPosition(Vec2{0, 0} - Layout::kPopupAnchor.xy());
    Art::AddMenuBackdrop(backdrop, kLayerBackdrop);
}

// A picture where the button's words start, for children who do not read yet; the word moves
// along (both change sides in a right-to-left language).
Node& MakeButtonPicture(UI::CustomButton& button, float pictureX, float labelX) {
    button.node().child(0)->setLocalPosition({labelX, 0});
    UI::ReadingPlace::Mark(*button.node().child(0));
    // The label keeps to the part right of the picture.
    if (auto* label = button.node().child(0)->getComponent<engine::Text>(); label && button.targetImage)
        label->maxWidth = 2 * std::min(button.targetImage->size.x / 2 - labelX, labelX - pictureX - 0.4f) - 0.2f;
    Node& picture = button.node().createChild("Picture");
    picture.setLocalPosition({pictureX, 0});
    UI::ReadingPlace::Mark(picture);
    return picture;
}

// A button per grade from PRESCHOOL down, the first at `top`, each with its picture.
template <class Popup>
void MakeGradeButtons(Node& root, Popup& popup, float top, int layer) {
    for (int grade = -1; grade <= 3; ++grade) {
        float y = top - 1.3f * static_cast<float>(grade + 1);
        auto& button = MakeButton(root, "btnGrade" + std::to_string(grade), {0, y}, {5.0f, 1.15f},
                                  Core::GradeNameKey(grade), layer, 0.5f);
        // One pip more for each grade up.
        Art::AddGradePicture(MakeButtonPicture(button, -1.85f, 0.4f), layer + 1, grade + 2);
        button.onClick.addSceneListener([&popup, grade] { popup.OnSelectGrade(grade); });
        popup.btnList.push_back(&button.node());
    }
}

// A full-screen dim layer that also keeps presses from reaching the popups beneath.
void MakeDim(Node& root, int layer) {
    MakePanel(root, "Dim", {0, 0}, {Layout::kBeyondAnyWindow, Layout::kBeyondAnyWindow}, Color::hex(0x000000, 0.55f),
              layer, 0);
}

void BuildHome(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& home = MakePopup<UI::PopupHome>(scene, "popupHome", root);
    const int layer = Layout::kLayerMenu;
    MakeMenuBackdrop(*root);
    // A sign behind the name, so no star of the sky twinkles behind its words.
    MakePanel(*root, "Sign", {0, 2.75f}, {6.1f, 2.3f}, kPanel.withAlpha(0.8f), layer, 0.4f).raycastTarget = false;
    MakeText(*root, "Title", {0, 3.2f}, 1.1f, Label::Name("Sumvale"), layer + 2);
    MakeText(*root, "Subtitle", {0, 2.2f}, 0.42f, TrKey("Shoot the saucer with the answer!"), layer + 2).maxWidth =
        5.8f;
    auto& play = MakeButton(*root, "btnPlay", {0, 0.2f}, {3.2f, 1.4f}, TrKey("PLAY"), layer, 0.75f);
    play.onClick.addSceneListener([&home] { home.OnClickBtnPlay(); });
    // Practice sits under Play, a step smaller: the other way to play.
    auto& practice = MakeButton(*root, "btnPractice", {0, -1.08f}, {3.2f, 0.95f}, TrKey("Practice"), layer, 0.48f);
    practice.onClick.addSceneListener([&home] { home.OnClickBtnPractice(); });
    auto& setting = MakeButton(*root, "btnSetting", {-1.35f, -2.35f}, {2.3f, 1.05f}, TrKey("Settings"), layer, 0.42f);
    setting.onClick.addSceneListener([&home] { home.OnClickBtnSetting(); });
    auto& feedback = MakeButton(*root, "btnFeedback", {1.35f, -2.35f}, {2.3f, 1.05f}, TrKey("Feedback"), layer, 0.42f);
    feedback.onClick.addSceneListener([&home] { home.OnClickBtnFeedback(); });
    UI::ReadingPlace::Mark(setting.node());
    UI::ReadingPlace::Mark(feedback.node());
    // Below the buttons, shown only when the saved progress had a problem.
    auto& notice = MakePanel(*root, "Notice", {0, -4.2f}, {6.1f, 2.45f}, kPanel, layer, 0.2f);
    constexpr int kNoticeLines = 7;
    for (int i = 0; i < kNoticeLines; ++i) {
        const float y = 0.96f - 0.32f * static_cast<float>(i);
        auto& line =
            MakeText(notice.node(), "Line" + std::to_string(i), {0, y}, 0.24f, "", layer + 2, i == 0 ? kButton : kText);
        home.noticeLines.push_back(&line);
    }
    home.noticePanel = &notice.node();
    notice.node().setActive(false);
    BuildHomeParentsButtons(*root, home);
    p.home = &home;
}

void BuildGrade(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupSelectingGrade>(scene, "popupSelectingGrade", root);
    const int layer = Layout::kLayerMenu;
    MakeMenuBackdrop(*root);
    MakeMenuPanel(*root, layer);
    MakeText(*root, "Title", {0, 4.3f}, 0.6f, TrKey("Choose your grade"), layer + 2).maxWidth = 5.6f;
    MakeGradeButtons(*root, popup, 2.6f, layer + 2);
    // A sticker on the grade whose levels are not open yet.
    Node& closed = *popup.btnList[static_cast<size_t>(UI::PopupSelectLevel::kClosedGrade) + 1];  // PRESCHOOL first
    auto& sticker = MakePanel(closed, "ComingSoon", {1.2f, 0.47f}, {2.4f, 0.46f}, kBackButton, layer + 4, 0.23f);
    sticker.raycastTarget = false;
    UI::ReadingPlace::Mark(sticker.node());
    MakeText(sticker.node(), "Label", {0, 0}, 0.3f, TrKey("Coming soon"), layer + 5, kButtonText);
    MakeBackButton(*root, popup, -4.3f, layer + 2);
    p.grade = &popup;
}

// Practice's grade choice: the grade screen's buttons, every grade open.
void BuildPractice(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupPractice>(scene, "popupPractice", root);
    const int layer = Layout::kLayerMenu;
    MakeMenuBackdrop(*root);
    MakeMenuPanel(*root, layer);
    MakeText(*root, "Title", {0, 4.45f}, 0.6f, TrKey("Practice"), layer + 2).maxWidth = 5.6f;
    MakeText(*root, "Line", {0, 3.75f}, 0.34f, TrKey("Which facts shall we practise?"), layer + 2);
    MakeGradeButtons(*root, popup, 2.5f, layer + 2);
    MakeBackButton(*root, popup, -4.3f, layer + 2);
    p.practice = &popup;
}

void BuildLevel(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupSelectLevel>(scene, "popupSelectingLevel", root);
    const int layer = Layout::kLayerMenu;
    MakeMenuBackdrop(*root);
    MakeMenuPanel(*root, layer);
    popup.gradeText = &MakeText(*root, "GradeText", {0, 4.3f}, 0.6f, "", layer + 2);
    popup.gradeText->maxWidth = 5.6f;
    MakeText(*root, "Title", {0, 3.5f}, 0.4f, TrKey("Choose a level"), layer + 2).maxWidth = 5.6f;
    for (int i = 0; i < 15; ++i) {
        Node& entry = root->createChild("LevelItem" + std::to_string(i + 1));
        const int row = i / 5;
        entry.setLocalPosition({-2.4f + 1.2f * static_cast<float>(i % 5), 2.1f - 1.5f * static_cast<float>(row)});
        UI::ReadingPlace::Mark(entry);
        // The entry's first child is its button; the button's first child its number, its
        // third child a badge, its fourth and fifth the passed star and the boss face.
        auto& button =
            MakeButton(entry, "btnLevel" + std::to_string(i + 1), {0, 0}, {1.05f, 1.05f}, "", layer + 2, 0.5f);
        Node& buttonNode = button.node();
        Node* label = buttonNode.child(0);
        label->setName("Number");
        buttonNode.createChild("Decoration");
        auto& badge =
            MakePanel(buttonNode, "Badge", {0.4f, 0.4f}, {0.3f, 0.3f}, Color::hex(0xff5d8f), layer + 4, 0.15f);
        badge.raycastTarget = false;
        // On the label's layer, beside the number in the face's corners: the lock of a
        // closed level keeps the top right.
        const float corner = 1.05f / 2 - Art::kLevelMarkRadius * 0.45f;
        Node& star = buttonNode.createChild("Star");
        star.setLocalPosition({-corner, corner});
        Art::AddPassedStar(star, layer + 3);
        Node& boss = buttonNode.createChild("Boss");
        boss.setLocalPosition({corner, -corner});
        Art::AddBossBadge(boss, layer + 3, i / UI::PopupSelectLevel::kBossEvery);
        popup.levelItems.push_back(&entry);
    }
    popup.comingSoon =
        &MakeText(*root, "ComingSoon", {0, -2.2f}, 0.7f, TrKey("Coming soon"), layer + 2, kButton).node();
    MakeBackButton(*root, popup, -4.3f, layer + 2);
    p.level = &popup;
}

void BuildMode(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupSelectMode>(scene, "popupSelectMode", root);
    const int layer = Layout::kLayerMenu;
    MakeMenuBackdrop(*root);
    MakeMenuPanel(*root, layer);
    popup.levelText = &MakeText(*root, "LevelText", {0, 3.6f}, 0.6f, TrKey("How fast?"), layer + 2);
    popup.levelText->maxWidth = 5.6f;
    const char* names[] = {"btnEasy", "btnNormal", "btnHard"};
    const TextKey labels[] = {TrKey("Easy"), TrKey("Normal"), TrKey("Hard")};
    for (int mode = 0; mode < 3; ++mode) {
        auto& button = MakeButton(*root, names[mode], {0, 1.6f - 1.6f * static_cast<float>(mode)}, {4.4f, 1.3f},
                                  labels[mode], layer + 2, 0.6f);
        Art::AddSpeedPicture(MakeButtonPicture(button, -1.45f, 0.45f), layer + 3, mode);
        button.onClick.addSceneListener([&popup, mode] { popup.OnClickBtnSelectMode(mode); });
    }
    MakeBackButton(*root, popup, -4.3f, layer + 2);
    p.mode = &popup;
}

// The in-game board across the top, in three rows: the counters and the pause button, the
// question as big as a 540x960 screen's width allows, and the level's name.
void BuildInGame(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupInGame>(scene, "popupInGame", root);
    const int layer = Layout::kLayerHud;
    // Rows and edges in the popup's own units.
    constexpr float kTopRow = Layout::kHudTopRow - Layout::kPopupAnchor.y, kQuestionRow = 4.2f, kTitleRow = 3.6f;
    // Opaque and wider than any screen, reaching past the top of the tallest phones.
    constexpr float kTop = 6.4f, kBottom = Layout::kHudBottom - Layout::kPopupAnchor.y;
    const Color kBoardColour = Color::hex(0x2b2f77);
    MakePanel(*root, "Board", {0, (kTop + kBottom) / 2}, {8, kTop - kBottom}, kBoardColour, layer, 0);
    MakePanel(*root, "Rim", {0, kBottom}, {8, 0.06f}, kPanelEdge, layer + 1, 0).raycastTarget = false;
    // A press on the question reads it aloud again. Its face is the board's own colour: the
    // board looks as it did, and the press never reaches the field below.
    Node& again = root->createChild("btnQuestion");
    again.setLocalPosition({0, kQuestionRow});
    auto& againFace = again.addComponent<engine::Image>();
    againFace.size = {7.6f, 1.3f};
    againFace.color = kBoardColour;
    againFace.cornerRadius = 0;
    againFace.layer = layer + 1;
    auto& againButton = again.addComponent<engine::Button>();
    againButton.targetImage = againFace.handle<engine::Image>();
    againButton.onClick.addSceneListener([&popup] { popup.OnClickBtnQuestion(); });
    // The row's layout (the question and the typed answer after it) comes with the keys.
    Node& question = root->createChild("Question");
    question.setLocalPosition({0, kQuestionRow});
    // The time left before a saucer attacks, where the child looks: just before the question.
    question.createChild("CountdownRing").addComponent<CountdownRing>().layer = layer + 2;
    popup.questText = &MakeText(question, "QuestText", {0, 0}, 1.28f, "", layer + 2, Color::hex(0xffe066));
    popup.titleText = &MakeText(*root, "TitleText", {0, kTitleRow}, 0.34f, "", layer + 2, Color::hex(0xc9cdf5));
    // Each counter has a picture on its left for the children who cannot read yet.
    auto counter = [&](const std::string& name, float x, void (*addIcon)(Node&), Vec2 iconAt, float iconScale,
                       const std::string& textName, float textX, const std::string& shown) -> engine::Text& {
        Node& node = root->createChild(name);
        node.setLocalPosition({x, kTopRow});
        Node& icon = node.createChild("Icon");
        icon.setLocalPosition(iconAt);
        icon.setLocalScale({iconScale, iconScale, iconScale});
        addIcon(icon);
        return MakeText(node, textName, {textX, 0}, 0.5f, shown, layer + 2);
    };
    // The kill counter hides in a boss fight, and the boss's health bar takes its place.
    popup.remainUfoText =
        &counter("UfoCounter", -1.9f, Art::AddSaucerIcon, {-0.45f, -0.06f}, 0.065f, "RemainUfoText", 0.5f, "");
    popup.remainWonderText =
        &counter("WonderCounter", 0.6f, Art::AddLandmarkIcon, {-0.4f, -0.02f}, 0.45f, "RemainWonderText", 0.35f, "5/5");
    // The timer text and bar exist for the board's layout but no rule drives them, so
    // they stay out of the picture.
    Node& timer = root->createChild("Timer");
    timer.setActive(false);
    popup.timmerText = &MakeText(timer, "TimmerText", {0, 0}, 0.3f, "00 : 00", layer + 2);
    // Sums and counts read left to right in every language, also in a right-to-left one.
    for (engine::Text* sum : {popup.questText, popup.remainUfoText, popup.remainWonderText, popup.timmerText})
        sum->direction = engine::TextDirection::LeftToRight;
    popup.progressImage = &MakePanel(timer, "ProgressImage", {0, -0.3f}, {2, 0.15f}, kButton, layer + 2);
    // Over the field, under the board: the hint after a wrong practice answer.
    Node& hint = root->createChild("PracticeHint");
    hint.setLocalPosition({0, -0.4f});
    hint.addComponent<PracticeHint>().layer = Layout::kLayerHud - 20;
    auto& pause = MakeButton(*root, "btnPause", {2.15f, kTopRow}, {1.0f, 1.0f}, "II", layer + 2, 0.55f);
    pause.onClick.addSceneListener([&popup] { popup.OnClickBtnPause(); });
    popup.btnPause = &pause.node();
    auto& play = MakeButton(*root, "btnPlay", {2.15f, kTopRow}, {1.0f, 1.0f}, ">", layer + 2, 0.55f);
    popup.btnPlay = &play.node();
    p.inGame = &popup;
}

void BuildPause(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupPause>(scene, "popupPause", root);
    const int layer = Layout::kLayerOverlay;
    MakeDim(*root, layer);
    MakePanel(*root, "Box", {0, 0.3f}, {5.2f, 4.6f}, kPanel, layer + 1);
    MakeText(*root, "Title", {0, 1.8f}, 0.7f, TrKey("Paused"), layer + 2).maxWidth = 4.8f;
    auto& cont = MakeButton(*root, "btnContinue", {0, 0.5f}, {3.8f, 1.2f}, TrKey("Continue"), layer + 2, 0.55f);
    cont.onClick.addSceneListener([&popup] { popup.OnClickBtnContinue(); });
    auto& home =
        MakeButton(*root, "btnHome", {0, -1.0f}, {3.8f, 1.2f}, TrKey("Home"), layer + 2, 0.55f, true, kBackButton);
    home.onClick.addSceneListener([&popup] { popup.OnClickBtnHome(); });
    p.pause = &popup;
}

UI::PopupEndgame& BuildEndgame(engine::Scene& scene, const std::string& name, EndGameType type) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupEndgame>(scene, name, root);
    popup.type = type;
    const int layer = Layout::kLayerOverlay;
    const bool win = type == EndGameType::WIN;
    MakeDim(*root, layer);
    // Over the dimmed field and under the box, so no piece ever passes behind a word.
    if (win) Art::AddConfetti(root->createChild("Confetti"), layer);
    MakePanel(*root, "Box", {0, 0.3f}, {5.4f, 5.2f}, win ? Color::hex(0x1f7a4d) : Color::hex(0x6b2f77), layer + 1);
    MakeText(*root, "Title", {0, 2.0f}, 0.8f, win ? TrKey("Well done!") : TrKey("Try again!"), layer + 2).maxWidth =
        5.0f;
    popup.subtitleText = &MakeText(*root, "Subtitle", {0, 1.2f}, 0.36f,
                                   win ? TrKey("You saved the town!") : TrKey("The aliens won this time."), layer + 2);
    popup.subtitleText->maxWidth = 5.0f;
    auto& cont = MakeButton(*root, "btnContinue", {0, -0.1f}, {3.8f, 1.2f}, win ? TrKey("Next") : TrKey("Retry"),
                            layer + 2, 0.6f);
    cont.onClick.addSceneListener([&popup] { popup.OnClickBtnContinue(); });
    auto& home =
        MakeButton(*root, "btnHome", {0, -1.5f}, {3.8f, 1.2f}, TrKey("Home"), layer + 2, 0.6f, true, kBackButton);
    home.onClick.addSceneListener([&popup] { popup.OnClickBtnHome(); });
    return popup;
}

// The box at a practice round's end, over the dimmed field.
void BuildPracticeEnd(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupPracticeEnd>(scene, "popupPracticeEnd", root);
    const int layer = Layout::kLayerOverlay;
    MakeDim(*root, layer);
    MakePanel(*root, "Box", {0, 0.1f}, {5.6f, 7.0f}, Color::hex(0x1f7a4d), layer + 1);
    MakeText(*root, "Title", {0, 2.95f}, 0.7f, TrKey("Practice done!"), layer + 2).maxWidth = 5.0f;
    const Color kHead = Color::hex(0xffe066);
    MakeText(*root, "LearnedHead", {0, 2.05f}, 0.36f, TrKey("Learned today"), layer + 2, kHead);
    popup.learnedText = &MakeText(*root, "LearnedText", {0, 1.5f}, 0.36f, "", layer + 2);
    MakeText(*root, "ComeBackHead", {0, 0.85f}, 0.36f, TrKey("Come back to"), layer + 2, kHead);
    popup.comeBackText = &MakeText(*root, "ComeBackText", {0, 0.3f}, 0.36f, "", layer + 2);
    popup.rightText = &MakeText(*root, "RightText", {0, -0.45f}, 0.45f, "", layer + 2);
    auto& again = MakeButton(*root, "btnAgain", {0, -1.5f}, {3.8f, 1.1f}, TrKey("Again"), layer + 2, 0.55f);
    again.onClick.addSceneListener([&popup] { popup.OnClickBtnAgain(); });
    auto& home =
        MakeButton(*root, "btnHome", {0, -2.8f}, {3.8f, 1.1f}, TrKey("Home"), layer + 2, 0.55f, true, kBackButton);
    home.onClick.addSceneListener([&popup] { popup.OnClickBtnHome(); });
    p.practiceEnd = &popup;
}

// A toggle: its first child holds the on and off icons, in that order.
Node& MakeToggle(Node& parent, const std::string& name, float y, const Label& label, int layer, UI::PopupSetting& popup,
                 void (UI::PopupSetting::*handler)(), float labelSize = 0.45f) {
    // From the panel's left edge to the switch (from its right edge in a right-to-left language).
    auto& text = MakeText(parent, name + "Label", {-1.1f, y}, labelSize, label, layer + 2);
    text.maxWidth = 3.5f;
    UI::ReadingPlace::Mark(text.node());
    auto& button = MakeButton(parent, name, {1.5f, y}, {1.5f, 1.0f}, "", layer + 2, 0.5f, false, kToggleButton);
    UI::ReadingPlace::Mark(button.node());
    button.onClick.addSceneListener([&popup, handler] { (popup.*handler)(); });
    Node& icons = button.node().createChild("Icons");
    MakeText(icons, "On", {0, 0}, 0.45f, TrKey("ON"), layer + 3, Color::hex(0x137a3f)).maxWidth = 1.3f;
    MakeText(icons, "Off", {0, 0}, 0.45f, TrKey("OFF"), layer + 3, Color::hex(0xc1121f)).maxWidth = 1.3f;
    return button.node();
}

void BuildSetting(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupSetting>(scene, "popupSetting", root);
    popup.androidStoreLink = BuildSettings::kAndroidStoreLink;
    popup.iosStoreLink = BuildSettings::kIosStoreLink;
    const int layer = Layout::kLayerMenu;
    MakeMenuBackdrop(*root);
    Node& body = root->createChild("Body");
    popup.body = &body;
    MakePanel(body, "Panel", {0, -0.6f}, {6.0f, 9.8f}, kPanel, layer);
    // Seven rows of fingertip-sized targets down the panel.
    MakeText(body, "Title", {0, 3.55f}, 0.65f, TrKey("Settings"), layer + 2).maxWidth = 5.4f;
    popup.btnBgSound =
        &MakeToggle(body, "btnBgSound", 2.45f, TrKey("Music"), layer, popup, &UI::PopupSetting::ChangeBgSound);
    popup.btnFxSound =
        &MakeToggle(body, "btnFxSound", 1.35f, TrKey("Sounds"), layer, popup, &UI::PopupSetting::ChangeFxSound);
    popup.btnVibration =
        &MakeToggle(body, "btnVibration", 0.25f, TrKey("Vibration"), layer, popup, &UI::PopupSetting::ChangeVibration);
    popup.btnReadAloud = &MakeToggle(body, "btnReadAloud", -0.85f, TrKey("Read questions aloud"), layer, popup,
                                     &UI::PopupSetting::ChangeReadAloud, 0.38f);
    auto& language = MakeButton(body, "btnLanguage", {0, -2.05f}, {3.6f, 1.0f}, TrKey("Language"), layer + 2, 0.45f);
    language.onClick.addSceneListener([&popup] { popup.OnClickBtnLanguage(); });
    auto& rate = MakeButton(body, "btnRate", {0, -3.2f}, {3.6f, 1.0f}, TrKey("Rate us"), layer + 2, 0.45f);
    rate.onClick.addSceneListener([&popup] { popup.OnClickBtnRate(); });
    MakeBackButton(body, popup, -4.5f, layer + 2);
    p.setting = &popup;
}

// Every language a child can choose, each named in its own words, two to a row.
void BuildLanguage(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupLanguage>(scene, "popupLanguage", root);
    const int layer = Layout::kLayerMenu;
    MakeMenuBackdrop(*root);
    MakeMenuPanel(*root, layer);
    MakeText(*root, "Title", {0, 4.3f}, 0.6f, TrKey("Language"), layer + 2).maxWidth = 5.6f;
    const auto& languages = Texts::Choosable();
    for (size_t i = 0; i < languages.size(); ++i) {
        const Texts::LanguageInfo& info = languages[i];
        const size_t row = i / 2;  // two languages a row
        const Vec2 at{i % 2 == 0 ? -1.45f : 1.45f, 3.0f - 1.2f * static_cast<float>(row)};
        auto& button = MakeButton(*root, std::string("btnLang-") + info.code, at, {2.75f, 1.0f},
                                  Label::Name(info.ownName), layer + 2, 0.4f);
        UI::ReadingPlace::Mark(button.node());
        const Language language = info.language;
        button.onClick.addSceneListener([&popup, language] { popup.OnChoose(language); });
        popup.choices.push_back({language, button.targetImage.get()});
    }
    MakeBackButton(*root, popup, -4.3f, layer + 2);
    p.language = &popup;
}

void BuildFeedback(engine::Scene& scene, UiPopups& p) {
    Node* root = nullptr;
    auto& popup = MakePopup<UI::PopupFeedback>(scene, "popupFeedback", root);
    const int layer = Layout::kLayerOverlay;
    MakeDim(*root, layer);
    // The close button has the box's top row to itself, above the title's line.
    MakePanel(*root, "Box", {0, 0.25f}, {5.6f, 5.0f}, kPanel, layer + 1);
    MakeText(*root, "Title", {0, 1.1f}, 0.6f, TrKey("Tell us what you think"), layer + 2).maxWidth = 5.2f;
    MakeText(*root, "Hint", {0, 0.35f}, 0.34f, TrKey("A grown-up can write to us."), layer + 2).maxWidth = 5.2f;
    auto& mail = MakeButton(*root, "btnEmail", {0, -1.0f}, {3.8f, 1.2f}, TrKey("Write e-mail"), layer + 2, 0.5f);
    mail.onClick.addSceneListener([&popup] { popup.OnClickBtnEmail(); });
    auto& close = MakeButton(*root, "btnClose", {2.2f, 2.15f}, {0.9f, 0.9f}, "X", layer + 3, 0.5f, true, kBackButton);
    close.onClick.addSceneListener([&popup] { popup.Hide(); });
    UI::ReadingPlace::Mark(close.node());
    p.feedback = &popup;
}

}  // namespace

// The same parts for the builders in other files.
namespace Kit {
const Color kPanelColour = kPanel, kButtonColour = kButton, kBackButtonColour = kBackButton, kTextColour = kText,
            kButtonTextColour = kButtonText;
engine::Text& Text(Node& parent, const std::string& name, Vec2 at, float size, const Label& content, int layer,
                   Color color) {
    return MakeText(parent, name, at, size, content, layer, color);
}
engine::Image& Panel(Node& parent, const std::string& name, Vec2 at, Vec2 size, Color color, int layer, float radius) {
    return MakePanel(parent, name, at, size, color, layer, radius);
}
UI::CustomButton& Button(Node& parent, const std::string& name, Vec2 at, Vec2 size, const Label& label, int layer,
                         float fontSize, Color color) {
    return MakeButton(parent, name, at, size, label, layer, fontSize, true, color);
}
void Dim(Node& root, int layer) { MakeDim(root, layer); }
void MenuBackdrop(Node& root) { MakeMenuBackdrop(root); }
}  // namespace Kit

void BuildMenuPopups(engine::Scene& scene, UiPopups& popups) {
    BuildHome(scene, popups);
    BuildGrade(scene, popups);
    BuildLevel(scene, popups);
    BuildMode(scene, popups);
    BuildPractice(scene, popups);
}

void BuildPlayPopups(engine::Scene& scene, UiPopups& popups) {
    BuildInGame(scene, popups);
    BuildPause(scene, popups);
    popups.win = &BuildEndgame(scene, "popupEndgameWin", EndGameType::WIN);
    popups.lose = &BuildEndgame(scene, "popupEndgameLose", EndGameType::LOSE);
    BuildPracticeEnd(scene, popups);
}

void BuildSettingPopups(engine::Scene& scene, UiPopups& popups) {
    BuildSetting(scene, popups);
    BuildLanguage(scene, popups);
    BuildFeedback(scene, popups);
    BuildParentsPopups(scene, popups);
}

void BuildLoadingCanvas(engine::Scene& scene) {
    Node& root = scene.createNode("LoadingCanvas");
    root.setPosition(Layout::kPopupAnchor);
    const int layer = Layout::kLayerLoading;
    auto& group = root.addComponent<engine::CanvasGroup>();
    // Laid out round the middle of the view; the splash keeps the canvas on the camera.
    MakePanel(root, "Background", {0, 0}, {Layout::kBeyondAnyWindow, Layout::kBeyondAnyWindow}, Color::hex(0x1b1f4b),
              layer, 0);
    MakeText(root, "Title", {0, 1.2f}, 1.2f, Label::Name("Sumvale"), layer + 2);
    MakePanel(root, "BarBack", {0, -0.5f}, {4.4f, 0.45f}, Color::hex(0x3b3f8f), layer + 1, 0.2f);
    auto& bar = MakePanel(root, "Bar", {0, -0.5f}, {4.2f, 0.32f}, kButton, layer + 2, 0.15f);
    bar.raycastTarget = false;
    auto& text = MakeText(root, "ProgressText", {0, -1.2f}, 0.42f, TrKey("Loading..."), layer + 2);
    auto& splash = root.addComponent<UI::Splash>();
    splash.loadingProgress = &bar;
    splash.canvasGroup = &group;
    splash.progressText = &text;
}

}  // namespace corvane::Sumvale::Scene
