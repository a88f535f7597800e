/*
 * Prints what the game shows at this moment as JSON, for scripts and frontends to read. StateJson
 * packs the world and the managers into a Game and passes it through the section writers, each
 * adding its own keys to one shared object; their order in kSections is the order of the printed
 * keys. The managers may be absent before the game is up, so the sections test for them and write
 * a default or null, which keeps the set of top-level keys the same in every reply.
 * ButtonBoxesJson stands apart and lists where the shown buttons can be pressed.
 */
#include "driver/state_json.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "core/texts.hpp"
#include "driver/json_line.hpp"
#include "driver/json_number.hpp"
#include "driver/parents_commands.hpp"
#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "gameplay/boss_level_manager.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/ship_boss.hpp"
#include "gameplay/ufo.hpp"
#include "gameplay/ufo_start_pos.hpp"
#include "gameplay/wonder.hpp"
#include "questions/quest.hpp"
#include "scene/game_scene.hpp"
#include "ui/fading.hpp"
#include "ui/keyboard_control.hpp"
#include "ui/popups.hpp"
#include "ui/splash.hpp"
#include "ui/typed_entry.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::Driver {

using Json = nlohmann::ordered_json;

namespace {

// What the sections read: the world, and the game's managers once the game is up.
struct Game {
    engine::World& world;
    // Null until the game's manager exists, so a section has to test it before use.
    Core::GameManager* gm;
    // Taken from `gm`, so it is null whenever `gm` is, and can be null on its own as well.
    Core::LevelManager* lm;
};

// A section writes its keys into the state object, in the order they print.
using Section = void (*)(const Game& game, Json& state);

// Walks the tree as the search behind `click` does: inactive subtrees are left out and a parent
// comes before its children. The two must agree, or `state` would list buttons that `click` cannot
// find.
void CollectButtons(engine::Node& node, std::vector<engine::Button*>& out) {
    if (!node.activeSelf()) return;
    if (auto* b = node.getComponent<engine::Button>()) out.push_back(b);
    for (size_t i = 0; i < node.childCount(); ++i) CollectButtons(*node.child(i), out);
}

// A missing label reads as "", so the keys under `texts` are strings at all times.
std::string TextOf(const engine::Text* text) { return text ? text->text : std::string(); }

Json QuestJson(const Quest& q) {
    Json j;
    j["firstNum"] = q.firstNum;
    j["secondNum"] = q.secondNum;
    j["type"] = ToString(q.type);
    // The second pair of numbers is optional; null keeps its key in place when there is none.
    if (q.additionQuest) {
        j["additionQuest"] = {{"firstNum", q.additionQuest->firstNum}, {"secondNum", q.additionQuest->secondNum}};
    } else {
        j["additionQuest"] = nullptr;
    }
    j["result"] = q.result();
    return j;
}

void Clock(const Game& g, Json& s) {
    s["frame"] = g.world.clock().frame();
    s["time"] = ShortNumber(static_cast<float>(g.world.clock().time()));
    s["timeScale"] = ShortNumber(g.world.clock().timeScale());
}

// Before the manager exists a script reads PREPARE, grade 0, level 0 and EASY, the same as if
// those were the real values.
void Session(const Game& g, Json& s) {
    s["gameState"] = g.gm ? ToString(g.gm->currentGameState) : std::string("PREPARE");
    s["grade"] = g.gm ? g.gm->currentSessionChoosingGrade : 0;
    s["level"] = g.gm ? g.gm->currentSessionChoosingLevel : 0;
    s["mode"] = g.gm ? ToString(g.gm->currentGameMode) : std::string("EASY");
}

void Attack(const Game& g, Json& s) {
    s["isFightingWithBoss"] = g.lm ? g.lm->IsFightingWithBoss() : false;
    s["allowToFire"] = g.gm ? g.gm->allowToFire : false;
    // The key is spelled exactly as the member is; scripts look it up by this text, so changing it
    // changes the reply's format.
    s["currentAswerIsTrue"] = g.gm ? g.gm->currentAswerIsTrue : false;
    s["timeRemainToAutoAttack"] = ShortNumber(g.lm ? g.lm->_timeRemainToAutoAttack : 0);
    s["timeDistanceAutoAttack"] = ShortNumber(g.lm ? g.lm->_timeDistanceAutoAttack : 5);
    s["killedEnemiesCount"] = g.lm ? g.lm->killedEnemiesCount : 0;
}

// Without a level manager the question is null but the list of results is an empty array, so a
// script can loop over it untested.
void Question(const Game& g, Json& s) {
    s["lastQuest"] = g.lm ? QuestJson(g.lm->lastQuest) : Json(nullptr);
    s["resultListOnScreen"] = g.lm ? Json(g.lm->resultListOnScreen) : Json::array();
}

Json UfoJson(const Core::LevelManager& lm, GamePlay::Ufo& ufo) {
    Json u;
    u["holdingNumber"] = ufo.holdingNumber;
    u["state"] = ToString(ufo.state);
    u["active"] = ufo.node().activeInHierarchy();
    // Takes the whole chain of parents into account: a board under a hidden node counts as not
    // shown.
    u["boardShown"] = ufo.answerText && ufo.answerText->node().activeInHierarchy();
    engine::Vec3 p = ufo.node().position();
    u["x"] = ShortNumber(p.x);
    u["y"] = ShortNumber(p.y);
    // Stays null when the ufo holds none of the listed places. Otherwise it is the position found
    // by comparing pointers, and it matches the `slots` array: slot 2 is the entry slots[2].
    u["slot"] = nullptr;
    for (size_t i = 0; i < lm.ufoStartPosList.size(); ++i)
        if (lm.ufoStartPosList[i].get() == ufo.ufoStartPos) u["slot"] = i;
    return u;
}

// Handles whose ufo is gone are skipped, so a position in this array is not a position in ufoList.
void Ufos(const Game& g, Json& s) {
    Json ufos = Json::array();
    if (g.lm)
        for (auto& handle : g.lm->ufoList)
            if (GamePlay::Ufo* ufo = handle.get()) ufos.push_back(UfoJson(*g.lm, *ufo));
    s["ufos"] = ufos;
}

Json SlotJson(const UfoStartPos& slot) {
    Json j;
    // A slot without a start node prints the default vector's coordinates.
    engine::Vec3 p = slot.startPos ? slot.startPos->position() : engine::Vec3{};
    j["x"] = ShortNumber(p.x);
    j["y"] = ShortNumber(p.y);
    j["hasOneUfoOnThisPos"] = slot.hasOneUfoOnThisPos;
    // The board is reached as the parent of the slot's text, so moving that text to another parent
    // would lose the board here.
    engine::Node* board = slot.text ? slot.text->node().parent() : nullptr;
    bool active = board && board->activeInHierarchy();
    j["boardActive"] = active;
    auto* rb = board ? board->getComponent<GamePlay::ResultBoard>() : nullptr;
    // A hidden board prints null even if it still holds a number, so a script sees only numbers
    // that are on show.
    j["boardNumber"] = active && rb ? Json(rb->holdingNumber) : Json(nullptr);
    return j;
}

// No entry is skipped, which keeps the positions equal to the `slot` index of the ufos. Each entry
// is dereferenced untested, so the list must not hold an empty one.
void Slots(const Game& g, Json& s) {
    Json slots = Json::array();
    if (g.lm)
        for (auto& slot : g.lm->ufoStartPosList) slots.push_back(SlotJson(*slot));
    s["slots"] = slots;
}

void Wonders(const Game& g, Json& s) {
    Json wonders = Json::array();
    if (g.lm)
        for (auto* wonder : g.lm->wonderList) {
            engine::Vec3 p = wonder->node().position();
            wonders.push_back({{"state", ToString(wonder->state)}, {"x", ShortNumber(p.x)}, {"y", ShortNumber(p.y)}});
        }
    s["wonders"] = wonders;
}

// Counts only the entries that still lead to an alien: a list of three with one gone prints 2.
void Aliens(const Game& g, Json& s) {
    int aliens = 0;
    if (g.lm)
        for (auto& alien : g.lm->alienList)
            if (alien) ++aliens;
    s["aliens"] = aliens;
}

// Null unless the boss group is active and its ship exists. The tests run left to right, so each
// pointer is checked before the next is read through it.
void Boss(const Game& g, Json& s) {
    Json boss = nullptr;
    if (g.lm && g.lm->bossGroup && g.lm->bossGroup->activeInHierarchy() && g.lm->bossLevelManager &&
        g.lm->bossLevelManager->shipBoss) {
        auto* ship = g.lm->bossLevelManager->shipBoss;
        // `active` is the ship's own state: while the group is shown and the ship hidden, the
        // object is still printed, with false here. A missing health bar prints a scale of 0.
        boss = {{"health", ship->health},
                {"healthBarScaleX", ShortNumber(ship->healthBar ? ship->healthBar->localScale().x : 0)},
                {"active", ship->node().activeInHierarchy()}};
    }
    s["boss"] = boss;
}

// The shown popups, and the buttons on them with the names `click` takes.
void Popups(const Game& g, Json& s) {
    Json popups = Json::array(), buttons = Json::array();
    if (g.gm && g.gm->uiManager)
        for (auto& [field, popup] : g.gm->uiManager->NamedPopups()) {
            // An entry can be an empty pointer, so that is tested before IsShown().
            if (!popup || !popup->IsShown()) continue;
            popups.push_back(field);
            std::vector<engine::Button*> list;
            CollectButtons(popup->node(), list);
            for (auto* b : list) {
                // The node's position, the same point that `click` taps.
                engine::Vec3 p = b->node().position();
                // Disabled buttons are listed too, with `interactable` false, unlike in
                // ButtonBoxesJson. `passed` is added only to level buttons with a "Star" child, so
                // other buttons lack that key altogether.
                Json button = {{"name", std::string(field) + "/" + b->node().name()},
                               {"x", ShortNumber(p.x)},
                               {"y", ShortNumber(p.y)},
                               {"interactable", b->isInteractable()}};
                // A level button says whether it shows its level passed.
                if (popup == g.gm->uiManager->popupSelectingLevel && b->node().name().starts_with("btnLevel"))
                    if (engine::Node* star = b->node().findChild("Star")) button["passed"] = star->activeSelf();
                buttons.push_back(std::move(button));
            }
        }
    s["popups"] = popups;
    s["buttons"] = buttons;
}

// The splash is looked up by scene and node name on each call. Null comes back if the scene, the
// canvas or the component is missing, and `progressText` is then "".
UI::Splash* LoadingSplash(engine::World& world) {
    auto* loading = world.scene(Scene::kLoadingSceneName);
    auto* canvas = loading ? loading->find("LoadingCanvas") : nullptr;
    return canvas ? canvas->getComponent<UI::Splash>() : nullptr;
}

// The labels are read whether or not their popup is shown, so a text here may not be on screen;
// `popups` tells which ones are.
void Texts(const Game& g, Json& s) {
    auto* ui = g.gm ? g.gm->uiManager : nullptr;
    auto* board = ui ? ui->popupInGame : nullptr;
    auto* level = ui ? ui->popupSelectingLevel : nullptr;
    UI::Splash* splash = LoadingSplash(g.world);
    s["texts"] = {{"titleText", TextOf(board ? board->titleText : nullptr)},
                  {"questText", TextOf(board ? board->questText : nullptr)},
                  {"remainUfoText", TextOf(board ? board->remainUfoText : nullptr)},
                  {"remainWonderText", TextOf(board ? board->remainWonderText : nullptr)},
                  {"gradeText", TextOf(level ? level->gradeText : nullptr)},
                  {"progressText", TextOf(splash ? splash->progressText : nullptr)}};
}

// Tells only the fading node's own switch, not that of its parents; false also when there is no
// instance.
void Fading(const Game&, Json& s) {
    s["fading"] = {{"active", UI::Fading::Instance && UI::Fading::Instance->node().activeSelf()}};
}

void Music(const Game& g, Json& s) {
    // These values stand when there is no music source; a source without a clip also leaves `clip`
    // null.
    Json music = {{"clip", nullptr}, {"playing", false}};
    if (g.gm && g.gm->soundManager && g.gm->soundManager->musicSource) {
        auto* source = g.gm->soundManager->musicSource;
        if (source->clip()) music["clip"] = source->clip()->name;
        music["playing"] = source->isPlaying();
    }
    s["music"] = music;
}

void Camera(const Game& g, Json& s) {
    s["camera"] = {{"orthographicSize", ShortNumber(g.world.camera().orthographicSize())}};
}

// The typed digits and the keyboard's focus ring.
void Keyboard(const Game& g, Json& s) {
    // The two keys differ when there is nothing to tell: `entry` is an empty string and `focus` is
    // null.
    auto* keys = g.gm && g.gm->uiManager ? g.gm->uiManager->keyboard : nullptr;
    s["entry"] = keys && keys->entry ? keys->entry->Digits() : std::string();
    const std::string focus = keys ? keys->FocusName() : std::string();
    s["focus"] = focus.empty() ? Json(nullptr) : Json(focus);
}

void Spoken(const Game& g, Json& s) {
    auto* sound = g.gm ? g.gm->soundManager : nullptr;
    // Null both when there is no sound manager and when its last spoken text is empty.
    s["spoken"] = sound && !sound->lastSpoken.empty() ? Json(sound->lastSpoken) : Json(nullptr);
}

void Profile(const Game&, Json& s) { s["profile"] = ProfileJson(); }

// The parent gate while it is shown: its step, the question and its choices in button order
// (none while holding), and the unscaled seconds it stays closed.
void Gate(const Game& g, Json& s) {
    const UI::PopupParentGate* gate = g.gm && g.gm->uiManager ? g.gm->uiManager->popupParentGate : nullptr;
    // The gate may exist without being shown, and its step and question are read only after this
    // test.
    if (!gate || !gate->IsShown()) {
        s["gate"] = nullptr;
        return;
    }
    using Step = UI::PopupParentGate::Step;
    const Step step = gate->step();
    // The question is withheld during the hold step. A step that is neither Hold nor Choose prints
    // as "closed".
    s["gate"] = {{"step", step == Step::Hold     ? "hold"
                          : step == Step::Choose ? "choose"
                                                 : "closed"},
                 {"question", step == Step::Hold ? std::string() : gate->question().text()},
                 {"choices", gate->choices()},
                 {"closedFor", ShortNumber(gate->closedFor())}};
}

// The practice round in play (or whose end box is up): null outside practice.
void Practice(const Game& g, Json& s) {
    // The manager holds a round outside practice too, so IsPracticing() decides whether its values
    // mean something.
    if (!g.gm || !g.gm->IsPracticing()) {
        s["practice"] = nullptr;
        return;
    }
    const Core::PracticeRound& round = g.gm->practice;
    s["practice"] = {{"grade", round.grade()},
                     {"asked", round.asked()},
                     {"right", round.right()},
                     {"fact", round.fact().text()},
                     {"isNew", round.isNew()}};
}

// The code of the language in use ("en", "pt-BR", "qps").
void LanguageInUse(const Game&, Json& s) { s["language"] = ::Texts::Code(::Texts::InUse()); }

// The sections in the order their keys print. A new field of `state` is one writer above and
// one row here, at the place the field prints.
constexpr Section kSections[] = {Clock,    Session, Attack,  Question, Ufos,     Slots,        Wonders,
                                 Aliens,   Boss,    Popups,  Texts,    Fading,   Music,        Camera,
                                 Keyboard, Spoken,  Profile, Gate,     Practice, LanguageInUse};

}  // namespace

std::string StateJson(engine::World& world) {
    auto* gm = Core::GameManager::Instance;
    // The pointers are fetched on every call and nothing is kept between calls, so a manager that
    // came or went since the last reply is seen correctly.
    const Game game{world, gm, gm ? gm->levelManager : nullptr};
    Json state = Json::object();
    // Room for every key at once: the object is a vector, and growing it copies each key.
    state.get_ref<Json::object_t&>().reserve(48);
    // The object keeps insertion order, so this loop alone fixes how the keys are laid out.
    for (Section write : kSections) write(game, state);
    return JsonLine(state);
}

// Lists the world box of each button that can be pressed now; with no manager or nothing shown the
// reply is [].
std::string ButtonBoxesJson() {
    Json boxes = Json::array();
    auto* gm = Core::GameManager::Instance;
    if (!gm || !gm->uiManager) return boxes.dump();
    for (auto& [field, popup] : gm->uiManager->NamedPopups()) {
        if (!popup || !popup->IsShown()) continue;
        std::vector<engine::Button*> list;
        CollectButtons(popup->node(), list);
        for (auto* b : list) {
            const engine::Image* image = b->targetImage.get();
            // The box is measured from the target image, so a button without one has no box to
            // give. Disabled buttons are left out since a press does nothing for them here.
            if (!image || !b->isInteractable()) continue;
            // The image is taken as centred on the node: a size of 4 by 2 has its corners at (-2,
            // -1) and (2, 1), which the node then carries into the world.
            const engine::Vec2 p = b->node().transformPoint(image->size * -0.5f);
            const engine::Vec2 q = b->node().transformPoint(image->size * 0.5f);
            // A mirrored node swaps the corners: with an x scale of -1, p.x becomes 2 and q.x -2.
            // Taking the lower and the higher keeps x0 <= x1 and y0 <= y1.
            boxes.push_back({{"name", std::string(field) + "/" + b->node().name()},
                             {"x0", std::min(p.x, q.x)},
                             {"y0", std::min(p.y, q.y)},
                             {"x1", std::max(p.x, q.x)},
                             {"y1", std::max(p.y, q.y)}});
        }
    }
    return boxes.dump();
}

}  // namespace corvane::Sumvale::Driver
