/*
 * Builds the game's two scenes in code and registers them with the world's scene manager as
 * functions called with a step number. The loading scene is one call, while the game scene is
 * spread over numbered steps that share one build record and one set of popups. Early steps create
 * nodes and store pointers to them in the record; later steps read those pointers, so the steps
 * must run in ascending order. The last step hands the collected pointers to the managers, gives
 * the parent gate its generator, and empties the shared state for the next load.
 */
#include "scene/game_scene.hpp"

#include <array>
#include <memory>
#include <string>

#include "core/build_settings.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/physics2d.hpp"
#include "engine/scene_manager.hpp"
#include "engine/skeleton.hpp"
#include "engine/state_animator.hpp"
#include "engine/ui.hpp"
#include "gameplay/alien.hpp"
#include "gameplay/boss_level_manager.hpp"
#include "gameplay/collider_tags.hpp"
#include "gameplay/custom_touch.hpp"
#include "gameplay/fireball.hpp"
#include "gameplay/fx_manager.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/rocket.hpp"
#include "gameplay/ship_boss.hpp"
#include "gameplay/ufo.hpp"
#include "gameplay/wonder.hpp"
#include "scene/actor_templates.hpp"
#include "scene/art.hpp"
#include "scene/keyboard_builder.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"
#include "scene/sound_design.hpp"
#include "scene/ui_builder.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "ui/custom_button.hpp"
#include "ui/fading.hpp"
#include "ui/popups.hpp"
#include "ui/splash.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::Scene {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
namespace Core = corvane::Sumvale::Core;
namespace GamePlay = corvane::Sumvale::GamePlay;
namespace UI = corvane::Sumvale::UI;
namespace Utils = corvane::Sumvale::Utils;
namespace ColliderTags = corvane::Sumvale::GamePlay::ColliderTags;

namespace {

// Puts the camera where the field is laid out, once the game scene wakes up.
class CameraRig : public engine::Component {
public:
    void onCreated() override { world().camera().setPosition(Layout::kCameraPosition); }
};

// Everything the build steps hand to each other.
struct GameSceneBuild {
    // Indexed by the SoundType value. The sound steps fill disjoint entries, so an entry stays
    // null until its step has run.
    std::array<std::shared_ptr<const engine::AudioClip>, kSoundTypeCount> clips;
    // The raw pointers here and below refer to components and nodes that the scene's nodes hold;
    // the record only passes them from step to step and frees none of them.
    Core::GameManager* gameManager = nullptr;
    Core::LevelManager* levelManager = nullptr;
    Core::SoundManager* soundManager = nullptr;
    GamePlay::FxManager* fxManager = nullptr;
    UI::UiManager* uiManager = nullptr;
    Utils::AdsManager* adsManager = nullptr;
    GamePlay::BossLevelManager* bossLevelManager = nullptr;
    Node* bossGroup = nullptr;
    GamePlay::Rocket* rocket = nullptr;
    std::vector<GamePlay::Wonder*> wonders;
    // Owned here only until Wire moves the list into the level manager.
    std::vector<std::unique_ptr<UfoStartPos>> slots;
    std::array<GamePlay::ShipBoss*, 3> bosses{};
    Node* popupAnchor = nullptr;
};

constexpr float kMusicVolume = 0.7f;

// Runs as step 0, since later steps dereference the level, effects and UI managers it stores. The
// references between the managers themselves are not set here but in Wire, once the field and the
// popups exist too.
void BuildManagers(engine::Scene& scene, GameSceneBuild& b) {
    // The game controller is created first: its creation hook registers the central
    // instance the others reach.
    Node& root = scene.createNode("GameManager");
    b.gameManager = &root.addComponent<Core::GameManager>();
    b.levelManager = &scene.createNode("LevelManager").addComponent<Core::LevelManager>();
    Node& sound = scene.createNode("SoundManager");
    b.soundManager = &sound.addComponent<Core::SoundManager>();
    b.soundManager->audioSource = &sound.createChild("FxSource").addComponent<engine::AudioSource>();
    // The voice has a volume of its own and turns the rest down while it speaks; the music
    // sits a little under the effects so the sum keeps its headroom.
    auto& speech = sound.createChild("SpeechSource").addComponent<engine::AudioSource>();
    speech.setVolume(1.0f);
    speech.setDucksOthers(true);
    b.soundManager->speechSource = &speech;
    // Under the voice the rest dips 13 dB and comes back in about 0.3 s; peaks (explosions
    // over the music) are held at -1 dBFS instead of clipping.
    engine::MixDynamics dynamics;
    // A gain of 0.22 is 20 * log10(0.22), about -13.2 dB; the ceiling of 0.89 works out the same
    // way to about -1.0 dB. Change the figures in the comment above along with these.
    dynamics.duckGain = 0.22f;
    dynamics.duckAttack = 0.03f;
    dynamics.duckRelease = 0.3f;
    dynamics.ceiling = 0.89f;
    dynamics.limiterRelease = 0.12f;
    scene.world().audio().setDynamics(dynamics);
    auto& music = sound.createChild("MusicSource").addComponent<engine::AudioSource>();
    music.setLoop(true);
    music.setVolume(kMusicVolume);
    b.soundManager->musicSource = &music;
    b.fxManager = &scene.createNode("FxManager").addComponent<GamePlay::FxManager>();
    Node& services = scene.createNode("Services");
    b.adsManager = &services.addComponent<Utils::AdsManager>();
    services.addComponent<Utils::AnalyticsManager>();
    Node& touch = scene.createNode("CustomTouch");
    touch.addComponent<GamePlay::CustomTouch>();
    touch.addComponent<CameraRig>();
    b.uiManager = &scene.createNode("UiManager").addComponent<UI::UiManager>();
    b.popupAnchor = &scene.createNode("PopupTargetPosition");
    b.popupAnchor->setPosition(Layout::kPopupAnchor);
}

// Makes every `parts`-th sound starting at `part`, so the calls share the work without overlap:
// with 4 parts, part 1 makes sounds 1, 5, 9 and so on. Together parts 0 to parts - 1 cover each
// index once, also when the count does not divide evenly.
void SynthesizeSounds(GameSceneBuild& b, int part, int parts) {
    for (int i = part; i < kSoundTypeCount; i += parts) {
        auto type = static_cast<SoundType>(i);
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = ToString(type);
        clip->sampleRate = kSoundSampleRate;
        clip->samples = SynthesizeSound(type);
        // Stored only once it is filled, because the array holds pointers to const clips.
        b.clips[static_cast<size_t>(i)] = std::move(clip);
    }
}

void BuildField(engine::Scene& scene, GameSceneBuild& b) {
    Art::AddSky(scene.createNode("Sky"));
    // The wonders are appended in the order of kWonders, so a wonder's place in the list is also
    // the index it was built with.
    for (size_t i = 0; i < Layout::kWonders.size(); ++i)
        b.wonders.push_back(
            &MakeWonder(scene.createNode("Wonder" + std::to_string(i)), Layout::kWonders[i], static_cast<int>(i)));
    b.rocket = &MakeRocket(scene.createNode("Rocket"), Layout::kRocket);
}

// Builds the three bosses and, for each saucer slot, a start node with its answer board. The start
// nodes stand at the scene's root and the boards under the boss group, so switching that group off
// hides the boards without touching the start positions.
void BuildSlotsAndBoss(engine::Scene& scene, GameSceneBuild& b) {
    b.bossGroup = &scene.createNode("BossGroup");
    b.bossLevelManager = &b.bossGroup->createChild("BossController").addComponent<GamePlay::BossLevelManager>();
    for (int i = 0; i < 3; ++i) {
        b.bosses[static_cast<size_t>(i)] =
            &MakeBoss(b.bossGroup->createChild("Boss" + std::to_string(i + 1)), Layout::kBoss, i);
    }
    b.bossLevelManager->shipBoss1 = b.bosses[0];
    b.bossLevelManager->shipBoss2 = b.bosses[1];
    b.bossLevelManager->shipBoss3 = b.bosses[2];
    // The current boss starts as the first of the three, so the pointer is set before any stage
    // picks one.
    b.bossLevelManager->shipBoss = b.bosses[0];

    for (size_t i = 0; i < Layout::kSlots.size(); ++i) {
        auto slot = std::make_unique<UfoStartPos>();
        Node& start = scene.createNode("UfoStartPos" + std::to_string(i));
        start.setPosition(Layout::kSlots[i]);
        slot->startPos = &start;
        // The slot's answer board belongs to the boss stage.
        Node& board = b.bossGroup->createChild("AnswerBoard" + std::to_string(i));
        // The offset is the height of a saucer's own board, (-2.3 - 3.1) * 0.15 = -0.81, so the
        // board of the slot at y 4.7 hangs at 3.89.
        board.setPosition(Layout::kSlots[i] + Vec3{Layout::kAnswerBoardOffset.x, Layout::kAnswerBoardOffset.y, 0});
        // At 0.08 the 21 by 11.6 board is 1.68 by about 0.93 world units, the size of a saucer's
        // 11.2 by 6.2 board at 0.15. Changing one scale alone makes the two differ.
        board.setLocalScale({Layout::kBoardScale, Layout::kBoardScale, Layout::kBoardScale});
        board.addComponent<GamePlay::ResultBoard>();
        Art::AddAnswerBoard(board);
        // The whole board takes a tap; the shot flies to the board's own node.
        auto& collider = AddCollider<engine::BoxCollider2D>(board, ColliderTags::kUfoBody);
        // In the board's own units, like the art; the node's scale shrinks both together.
        collider.size = Layout::kAnswerBoardSize;
        // A board is what a press reports in a boss stage, also under a saucer sent out
        // from its slot.
        collider.queryPriority = 2;
        Node& textNode = board.createChild("Text");
        auto& text = textNode.addComponent<engine::Text>();
        text.fontSize = Layout::kNumberHeight / Layout::kBoardScale;
        text.bold = true;
        text.color = engine::Color::hex(0x22264b);
        // One layer above kLayerBoard, so the number is drawn over boards on that layer.
        text.layer = Layout::kLayerBoard + 1;
        text.direction = engine::TextDirection::LeftToRight;  // "-3" stays "-3"
        slot->text = &text;
        // Each board starts hidden, and the slot keeps the pointer to its text meanwhile.
        board.setActive(false);
        b.slots.push_back(std::move(slot));
    }
}

// Needs the level and effects managers of step 0 and the rocket of step 5. It creates no nodes in
// the scene itself: it takes no scene, and each effect is a name with a function that dresses the
// root it is given.
void BuildTemplates(GameSceneBuild& b) {
    b.levelManager->ufoToSpawn1 = UfoTemplate("Ufo1", 0);
    b.levelManager->ufoToSpawn2 = UfoTemplate("Ufo2", 1);
    // The first kind of saucer is the one selected at the start.
    b.levelManager->ufoToSpawn = b.levelManager->ufoToSpawn1;
    b.levelManager->alienToSpawn = AlienTemplate();
    b.rocket->fireBall = FireballTemplate();
    b.fxManager->fxShootUfo = {"FxShootUfo", [](Node& root) { Art::AddHitFlash(root); }};
    b.fxManager->fxUfoDie = {"FxUfoDie", [](Node& root) { Art::AddExplosion(root); }};
    b.fxManager->fxRightAnswer = {"RightAnswerGlow", [](Node& root) { Art::AddRightAnswerGlow(root); }};
}

void BuildFade(engine::Scene& scene) {
    Node& node = scene.createNode("Fading");
    auto& animator = node.addComponent<engine::StateAnimator>();
    auto& fading = node.addComponent<UI::Fading>();
    // Both callbacks hold a reference to the Fading component, so it has to be added before the
    // clips and must stay on this node as long as the animator can call them.
    animator.addClip("fadingIn", "fadingIn", 0.5f, [&fading] { fading.OnFadingInCompleted(); });
    animator.addClip("fadingOut", "fadingOut", 0.5f, [&fading] { fading.OnFadingOutCompleted(); });
    Art::AddFade(node);
}

// Comes after all the other building, because it copies pointers as they are at that moment: one
// set later would reach its manager as null.
void Wire(GameSceneBuild& b, const UiPopups& popups) {
    auto* gm = b.gameManager;
    gm->uiManager = b.uiManager;
    gm->levelManager = b.levelManager;
    gm->soundManager = b.soundManager;
    gm->fxManager = b.fxManager;
    gm->adsManager = b.adsManager;

    auto* ui = b.uiManager;
    ui->popupTargetPosition = b.popupAnchor;
    ui->popupHome = popups.home;
    ui->popupSelectingGrade = popups.grade;
    ui->popupSelectingLevel = popups.level;
    ui->popupSetting = popups.setting;
    ui->popupInGame = popups.inGame;
    ui->popupEndgameWin = popups.win;
    ui->popupEndgameLose = popups.lose;
    ui->popupFeedback = popups.feedback;
    ui->popupPause = popups.pause;
    ui->popupSelectMode = popups.mode;
    ui->popupParents = popups.parents;
    ui->popupProfiles = popups.profiles;
    ui->popupParentGate = popups.gate;
    ui->popupPractice = popups.practice;
    ui->popupPracticeEnd = popups.practiceEnd;
    ui->popupLanguage = popups.language;

    // Copied in SoundType order, so a sound's number is its index in the manager's list. The
    // copies share ownership, and the clips survive the reset of the record.
    b.soundManager->audioClips.assign(b.clips.begin(), b.clips.end());

    auto* lm = b.levelManager;
    lm->rocket = b.rocket;
    lm->wonderList = b.wonders;
    lm->bossGroup = b.bossGroup;
    lm->bossLevelManager = b.bossLevelManager;
    // Ownership of the slots passes to the level manager here, which leaves the record's list
    // unusable until it is reset.
    lm->ufoStartPosList = std::move(b.slots);
}

}  // namespace

void RegisterGameScenes(engine::World& world, engine::Random& gateRandom) {
    auto& scenes = world.sceneManager();

    scenes.registerScene({kLoadingSceneName, 1, [](engine::Scene& scene, int) { BuildLoadingCanvas(scene); }, false});

    // One build for each load of the game scene; the steps share it.
    auto build = std::make_shared<GameSceneBuild>();
    // Shared pointers let the state last from one step call to the next and let copies of the
    // function see the same state; the record itself cannot be copied, as it holds unique
    // pointers.
    auto popups = std::make_shared<UiPopups>();
    // Must equal the number of sound cases in the switch below, steps 1 to 4. With 5 parts and
    // four cases, sounds 4, 9, 14 and so on would stay null.
    constexpr int kSoundParts = 4;
    // The step count has to match the cases 0 to 11: a smaller one would never reach the wiring,
    // while steps beyond 11 do nothing.
    scenes.registerScene({kGameSceneName, kGameSceneBuildSteps,
                          [build, popups, gate = &gateRandom](engine::Scene& scene, int step) mutable {
                              GameSceneBuild& b = *build;
                              switch (step) {
                                  case 0: BuildManagers(scene, b); break;
                                  case 1:
                                  case 2:
                                  case 3:
                                  // Steps count from 1 here and parts from 0, so step 3 makes part
                                  // 2.
                                  case 4: SynthesizeSounds(b, step - 1, kSoundParts); break;
                                  case 5: BuildField(scene, b); break;
                                  case 6: BuildSlotsAndBoss(scene, b); break;
                                  case 7: BuildTemplates(b); break;
                                  case 8: BuildMenuPopups(scene, *popups); break;
                                  case 9: BuildPlayPopups(scene, *popups); break;
                                  case 10:
                                      BuildSettingPopups(scene, *popups);
                                      BuildFade(scene);
                                      // Dereferences the in-game popup, so the popup steps come
                                      // first; the keyboard is handed to the UI manager right here
                                      // and not in Wire.
                                      b.uiManager->keyboard = &BuildKeyboardControl(scene, *popups->inGame);
                                      break;
                                  case 11:
                                      // Has to precede the two resets, which clear the pointers it
                                      // reads. Without the resets, a second load would append its
                                      // wonders to the first load's list and pass on pointers to
                                      // the earlier scene's nodes.
                                      Wire(b, *popups);
                                      // The captured pointer refers to the caller's generator, so
                                      // each load continues the same stream of draws instead of
                                      // restarting it.
                                      popups->gate->UseRandom(*gate);
                                      *build = GameSceneBuild{};
                                      *popups = UiPopups{};
                                      break;
                                  default: break;
                              }
                          },
                          true});
}

}  // namespace corvane::Sumvale::Scene
