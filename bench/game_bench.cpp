// The whole game, in process: the real scenes driven by the scripted driver, with a bot
// that reads the field straight from the game objects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "driver/script_driver.hpp"
#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/ufo.hpp"
#include "scene/game_app.hpp"
#include "ui/popup_base.hpp"
#include "ui/popup_endgame.hpp"
#include "ui/ui_manager.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
namespace Scene = corvane::Sumvale::Scene;
namespace Driver = corvane::Sumvale::Driver;

long ResidentKiB() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
    std::fclose(status);
    return kib;
}

class Game {
public:
    explicit Game(bool drawing = true) : dir_(MakeDir()), app_(Options(dir_)), driver_(app_, out_) {
        app_.world().setDrawingEnabled(drawing);
        app_.start();
        audio_.start(app_.world().audio());
        driver_.setFrameHook([this] { audio_.advance(Driver::ScriptDriver::kFrameTime); });
        run("wait 4");  // loading screen, then the home screen settles
    }
    ~Game() { std::filesystem::remove_all(dir_); }

    void run(const std::string& line) { driver_.runLine(line); }
    std::string output() const { return out_.str(); }
    void frame() { run("step"); }

    // `mode` as the button says it: Easy, Normal or Hard.
    void enterLevel(int grade, int level, const char* mode) {
        run("click popupHome/btnPlay");
        run("wait 1");
        run("click popupSelectingGrade/btnGrade" + std::to_string(grade));
        run("wait 1");
        run("click popupSelectingLevel/btnLevel" + std::to_string(level));
        run("wait 1");
        run(std::string("click popupSelectMode/btn") + mode);
        run("wait 1.2");
    }

    GameManager& gm() { return *GameManager::Instance; }
    bool playing() { return gm().currentGameState == GameState::PLAYING; }
    bool ended() {
        auto* ui = gm().uiManager;
        return IsShown(ui->popupEndgameWin) || IsShown(ui->popupEndgameLose);
    }
    bool won() { return IsShown(gm().uiManager->popupEndgameWin); }

    // The number of a tap target on the field, right or wrong as asked; -1 for none.
    int target(bool right) {
        auto& lm = *gm().levelManager;
        const int result = lm.lastQuest.result();
        if (lm.IsFightingWithBoss()) {
            for (auto& slot : lm.ufoStartPosList) {
                engine::Node* board = slot->text ? slot->text->node().parent() : nullptr;
                auto* rb = board ? board->getComponent<corvane::Sumvale::GamePlay::ResultBoard>() : nullptr;
                if (rb && board->activeInHierarchy() && (rb->holdingNumber == result) == right)
                    return rb->holdingNumber;
            }
            return -1;
        }
        for (auto& handle : lm.ufoList) {
            auto* ufo = handle.get();
            if (!ufo || !ufo->node().activeInHierarchy() || ufo->state != LevelObjectState::LIVING) continue;
            if (!ufo->answerText || !ufo->answerText->node().activeInHierarchy()) continue;
            if ((ufo->holdingNumber == result) == right) return ufo->holdingNumber;
        }
        return -1;
    }

    // Plays until an end screen; `choose` gives 1 for a right tap, 0 for a wrong one, -1
    // for none. Returns the game seconds it took.
    template <class Choose>
    double playToEnd(Choose choose, double limitSeconds) {
        const double start = app_.world().clock().time();
        while (!ended() && app_.world().clock().time() - start < limitSeconds) {
            if (playing() && gm().allowToFire) {
                int kind = choose();
                int number = kind < 0 ? -1 : target(kind == 1);
                if (number >= 0) {
                    run("answer " + std::to_string(number));
                    continue;
                }
            }
            frame();
        }
        return app_.world().clock().time() - start;
    }

    void home() {
        run("wait 1");
        run(won() ? "click popupEndgameWin/btnHome" : "click popupEndgameLose/btnHome");
        run("wait 1");
        // Take what the driver keeps for its queries, as a script reading them would.
        for (const char* query : {"log", "sounds", "events", "opened"}) run(query);
        out_.str({});
    }

private:
    static bool IsShown(corvane::Sumvale::UI::PopupBase* popup) { return popup && popup->IsShown(); }
    static std::string MakeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sumvale-bench-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }
    static Scene::GameOptions Options(const std::string& dir) {
        Scene::GameOptions o;
        o.dataDirectory = dir;
        o.seed = 5;
        return o;
    }

    std::string dir_;
    Scene::GameApp app_;
    std::ostringstream out_;
    Driver::ScriptDriver driver_;
    engine::NullAudioDevice audio_;
};

// One frame of the game scene while a level is being played.
void BM_GameFrameDuringPlay(benchmark::State& state) {
    Game game;
    std::mt19937 pick(1);
    game.enterLevel(1, 8, "Normal");
    for (auto _ : state) {
        if (game.ended() || !game.playing()) {
            state.PauseTiming();
            if (game.ended()) game.home();
            game.enterLevel(1, 8, "Normal");
            state.ResumeTiming();
        }
        if (game.gm().allowToFire && pick() % 40 == 0) {
            state.PauseTiming();
            int n = game.target(true);
            if (n >= 0) game.run("answer " + std::to_string(n));
            state.ResumeTiming();
        }
        game.frame();
    }
}
BENCHMARK(BM_GameFrameDuringPlay)->Unit(benchmark::kMicrosecond);

// A perfect player through level 15 and its boss: how much faster than real time.
void BM_PerfectLevelFifteenWithBoss(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(false);  // as sumvale-sim runs: nobody looks at the picture
        game.enterLevel(0, 15, "Easy");
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        gameSeconds += game.playToEnd([] { return 1; }, 1800);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!game.won()) {
            std::fprintf(stderr, "driver said: %s\n", game.output().c_str());
            state.SkipWithError("the perfect player did not win level 15");
            break;
        }
    }
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_PerfectLevelFifteenWithBoss)->Unit(benchmark::kMillisecond)->Iterations(3);

// The long soak: 500 levels over every grade, level and mode, mixing right, wrong and no
// answers. Every level must end within 15 minutes of game time and memory must stay flat.
void BM_Soak500Levels(benchmark::State& state) {
    for (auto _ : state) {
        Game game(false);
        std::mt19937 pick(2024);
        const char* modes[] = {"Easy", "Normal", "Hard"};
        long firstKiB = 0, lastKiB = 0;
        int won = 0;
        for (int i = 0; i < 500; ++i) {
            const int grade = -1 + static_cast<int>(pick() % 4);
            const int level = 1 + static_cast<int>(pick() % 15);
            game.enterLevel(grade, level, modes[pick() % 3]);
            game.playToEnd(
                [&pick] {
                    unsigned roll = pick() % 100;
                    return roll < 3 ? 0 : roll < 25 ? 1 : -1;
                },
                15 * 60);
            if (!game.ended()) {
                state.SkipWithError("a level did not end within 15 minutes of game time");
                return;
            }
            won += game.won();
            game.home();
            if (i == 0) firstKiB = ResidentKiB();
            lastKiB = ResidentKiB();
        }
        state.counters["won"] = won;
        state.counters["firstKiB"] = static_cast<double>(firstKiB);
        state.counters["lastKiB"] = static_cast<double>(lastKiB);
        std::fprintf(stderr, "500 levels: %d won; resident %ld KiB after the first, %ld KiB after the last\n", won,
                     firstKiB, lastKiB);
        if (lastKiB > firstKiB * 11 / 10) state.SkipWithError("memory grew by more than 10 %");
    }
}
BENCHMARK(BM_Soak500Levels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
