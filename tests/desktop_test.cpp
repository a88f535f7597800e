// The desktop game: its fonts, its command line, the kept picture, and a whole scripted run
// in a virtual display with screenshots of every screen.
#include <gtest/gtest.h>

#ifdef SUMVALE_DESKTOP_PATH

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "driver/script_driver.hpp"
#include "engine/draw_list.hpp"
#include "engine/world.hpp"
#include "frontends/common/png_file.hpp"
#include "frontends/common/screen_fit.hpp"
#include "frontends/desktop/cairo_text.hpp"
#include "frontends/desktop/desktop_options.hpp"
#include "frontends/desktop/font_files.hpp"
#include "scene/game_app.hpp"
#include "support/bot.hpp"
#include "support/in_process_game.hpp"
#include "support/sim_process.hpp"
#include "support/software_canvas.hpp"

namespace {

using corvane::Sumvale::Desktop::DesktopOptions;
using corvane::Sumvale::Desktop::FontFiles;
using corvane::Sumvale::Frontend::PngFile;
using Picture = corvane::Sumvale::Frontend::RgbaPicture;
using simtest::Json;

// ---------------------------------------------------------------- command line

TEST(DesktopOptionsTest, ParsesEveryOptionAndRejectsBadValues) {
    struct Case {
        std::vector<const char*> args;
        DesktopOptions::Action action;
    };
    const Case cases[] = {
        {{}, DesktopOptions::Action::Play},
        {{"--help"}, DesktopOptions::Action::Help},
        {{"--version"}, DesktopOptions::Action::Version},
        {{"--seed", "x"}, DesktopOptions::Action::Error},
        {{"--seed"}, DesktopOptions::Action::Error},
        {{"--frames", "-1"}, DesktopOptions::Action::Error},
        {{"--data-dir", ""}, DesktopOptions::Action::Error},
        {{"--window"}, DesktopOptions::Action::Error},
        {{"--script-realtime"}, DesktopOptions::Action::Error},  // pacing without a script
        {{"--script-realtime", "--script", "run.txt"}, DesktopOptions::Action::Play},
        {{"--script", ""}, DesktopOptions::Action::Error},
        {{"--version", "--window"}, DesktopOptions::Action::Version},
        {{"--platform", "web", "--screen", "1080x2340", "--os", "X"}, DesktopOptions::Action::Play},
        {{"--screen", "1080"}, DesktopOptions::Action::Error},
        {{"--lang", "pt-BR"}, DesktopOptions::Action::Play},
        {{"--lang", "klingon"}, DesktopOptions::Action::Error},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"sumvale"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        DesktopOptions o;
        EXPECT_EQ(DesktopOptions::Parse(static_cast<int>(argv.size()), argv.data(), o), c.action)
            << (c.args.empty() ? "" : c.args[0]);
    }
    const char* argv[] = {"sumvale", "--fullscreen", "--data-dir", "/tmp/x",   "--seed",
                          "42",      "--script",     "run.txt",    "--frames", "5"};
    DesktopOptions o;
    ASSERT_EQ(DesktopOptions::Parse(10, argv, o), DesktopOptions::Action::Play);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.game.dataDirectory, "/tmp/x");
    EXPECT_EQ(o.game.seed, 42u);
    EXPECT_EQ(o.scriptPath, "run.txt");
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.game.screenWidth * 16, o.game.screenHeight * 9);
    EXPECT_FALSE(o.scriptRealtime);
    const char* paced[] = {"sumvale", "--script", "run.txt", "--script-realtime"};
    DesktopOptions p;
    ASSERT_EQ(DesktopOptions::Parse(4, paced, p), DesktopOptions::Action::Play);
    EXPECT_TRUE(p.scriptRealtime);
    const char* bad[] = {"sumvale", "--frames", "many"};
    DesktopOptions b;
    ASSERT_EQ(DesktopOptions::Parse(3, bad, b), DesktopOptions::Action::Error);
    EXPECT_EQ(b.error, "bad option or value: --frames");
}

// A person's launch draws its seed and the gate's from the system; --seed keeps the game's,
// and a script keeps seed 1 with the gate drawn from it.
TEST(DesktopOptionsTest, APersonsLaunchDrawsItsSeedsAndAScriptKeepsSeedOne) {
    auto parse = [](std::vector<const char*> args) {
        args.insert(args.begin(), "sumvale");
        DesktopOptions o;
        EXPECT_EQ(DesktopOptions::Parse(static_cast<int>(args.size()), args.data(), o), DesktopOptions::Action::Play);
        return o;
    };
    std::set<uint64_t> seeds, gateSeeds;
    for (int launch = 0; launch < 20; ++launch) {
        const DesktopOptions o = parse({"--frames", "1"});
        EXPECT_LE(o.game.seed, 2147483647u) << "a seed a script's seed command takes back";
        seeds.insert(o.game.seed);
        ASSERT_TRUE(o.game.gateSeed.has_value());
        gateSeeds.insert(*o.game.gateSeed);
    }
    EXPECT_GE(seeds.size(), 15u);
    EXPECT_GE(gateSeeds.size(), 15u);
    const DesktopOptions given = parse({"--seed", "42"});
    EXPECT_EQ(given.game.seed, 42u);
    EXPECT_TRUE(given.game.gateSeed.has_value()) << "the gate never follows a given seed in a person's game";
    const DesktopOptions scripted = parse({"--script", "run.txt"});
    EXPECT_EQ(scripted.game.seed, 1u);
    EXPECT_FALSE(scripted.game.gateSeed.has_value());
}

// A person's first start follows the system's language (gettext's order of the variables);
// a script never does.
TEST(DesktopOptionsTest, APersonsLaunchReadsTheSystemsLanguagesAndAScriptNot) {
    struct Variable {
        const char* name;
        const char* value;  // null: unset
    };
    struct Case {
        std::vector<Variable> variables;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{{"LANGUAGE", "fr_CA:de"}, {"LC_ALL", nullptr}, {"LC_MESSAGES", "it_IT.UTF-8"}, {"LANG", "C.UTF-8"}},
         {"fr_CA", "de", "it_IT.UTF-8"}},
        {{{"LANGUAGE", nullptr}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "pl_PL.UTF-8"}},
         {"pl_PL.UTF-8"}},
        {{{"LANGUAGE", nullptr}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}}, {}},
    };
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    for (const Case& c : cases) {
        for (const Variable& v : c.variables)
            if (v.value) setenv(v.name, v.value, 1);
            else unsetenv(v.name);
        const char* person[] = {"sumvale"};
        DesktopOptions o;
        ASSERT_EQ(DesktopOptions::Parse(1, person, o), DesktopOptions::Action::Play);
        EXPECT_EQ(o.game.systemLanguages, c.expected);
        const char* script[] = {"sumvale", "--script", "run.txt"};
        DesktopOptions s;
        ASSERT_EQ(DesktopOptions::Parse(3, script, s), DesktopOptions::Action::Play);
        EXPECT_TRUE(s.game.systemLanguages.empty());
    }
    for (const auto& [name, value] : saved)
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
}

// ---------------------------------------------------------------- fonts

// A big window's lines are big: the text budget grows with the window, so a screen's texts
// stay rendered between repaints (a parents' corner at 1080x1920 re-rendered them all).
TEST(DesktopFonts, TheTextBudgetFollowsTheWindow) {
    using corvane::Sumvale::Desktop::CairoText;
    struct Case {
        int width, height;
        size_t budget;
    };
    for (const Case& c : {Case{1, 1, CairoText::kLeastBudgetBytes}, Case{540, 960, 540u * 960 * 4},
                          Case{1080, 1920, 1080u * 1920 * 4}}) {
        EXPECT_EQ(CairoText::BudgetFor(c.width, c.height), c.budget) << c.width << "x" << c.height;
    }
    CairoText text(nullptr);
    EXPECT_EQ(text.budget(), CairoText::kLeastBudgetBytes);
    text.fitTo(1080, 1920);
    EXPECT_EQ(text.budget(), 1080u * 1920 * 4);
}

TEST(DesktopFonts, RoundedFontFirstThenTheFallback) {
    // Real faces copied into a folder of their own, found the way the game finds them.
    const FontFiles system = FontFiles::Find();
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const std::string comic = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
    namespace fs = std::filesystem;
    if (!fs::exists(dejavu) || !fs::exists(comic)) GTEST_SKIP() << "fonts-dejavu-core or fonts-comic-neue missing";
    EXPECT_EQ(system.bold, comic) << "the system's fonts: the rounded face first";
    simtest::TempDir dir;
    EXPECT_FALSE(FontFiles::Find(dir.path()).found());
    fs::copy_file(dejavu, dir.path() + "/plain.ttf");
    // Named by what is inside the file, not by its name.
    EXPECT_EQ(FontFiles::Find(dir.path()).bold, dir.path() + "/plain.ttf");
    EXPECT_EQ(FontFiles::Find(dir.path()).regular, dir.path() + "/plain.ttf") << "bold stands in for regular";
    fs::create_directories(dir.path() + "/more");
    fs::copy_file(comic, dir.path() + "/more/rounded.otf");
    EXPECT_EQ(FontFiles::Find(dir.path()).bold, dir.path() + "/more/rounded.otf");
    EXPECT_FALSE(FontFiles::Find(dir.path() + "/missing").found());
}

// ---------------------------------------------------------------- the kept picture

// The window keeps its last picture and draws again only what changed; whatever moves,
// twinkles or pops up, the result must be the picture a full redraw gives. Both ways of
// drawing the window keep one.
class DesktopKeptPictureTest : public simtest::InProcessGameTest {
protected:
    // Pixels of two pictures that differ by more than `tolerance` in a channel.
    static size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
        size_t n = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[i + c] - b[i + c]) > tolerance) {
                    ++n;
                    break;
                }
        return n;
    }

    // Draws `frames` frames both ways and compares every one.
    void compare(int frames, const std::string& where) {
        for (int f = 0; f < frames; ++f) {
            run("step 1");
            std::vector<uint8_t> a = drawKept(), b = drawFull();
            ASSERT_EQ(a.size(), b.size());
            ASSERT_EQ(Differing(a, b, tolerance), 0u)
                << where << ", frame " << f << " redrew " << redrawn() * 100 << "%";
            leastRedrawn = std::min(leastRedrawn, redrawn());
        }
    }

    void playMenusAndALevel() {
        compare(20, "home");
        run("click popupHome/btnPlay");
        compare(20, "grade popup");
        run("click popupSelectingGrade/btnGrade1");
        run("step 30");
        run("click popupSelectingLevel/btnLevel1");
        run("step 30");
        run("click popupSelectMode/btnNormal");
        compare(100, "level start");
        // Saucers on the field, numbers on their boards, a tap and the rocket turning.
        Json s = state();
        ASSERT_FALSE(s["ufos"].empty());
        ASSERT_TRUE(s["ufos"][0]["boardShown"].get<bool>());
        run("answer " + std::to_string(s["ufos"][0]["holdingNumber"].get<int>()));
        compare(40, "a tap");
        EXPECT_LT(leastRedrawn, 0.5) << "the kept picture is hardly used";
    }

    std::function<std::vector<uint8_t>()> drawKept, drawFull;
    std::function<double()> redrawn;
    int tolerance = 2;  // a rounding step
    double leastRedrawn = 1;
};

TEST_F(DesktopKeptPictureTest, RendererMatchesAFullRedrawThroughMenusAndALevel) {
    simtest::RendererCanvas kept, full;
    kept.backend->setCaching(true);
    drawKept = [&] { return kept.draw(app->world()); };
    drawFull = [&] { return full.draw(app->world()); };
    redrawn = [&] { return kept.backend->redrawnShare(); };
    playMenusAndALevel();
}

TEST_F(DesktopKeptPictureTest, CairoMatchesAFullRedrawThroughMenusAndALevel) {
    simtest::SoftwareCanvas kept, full;
    // cairo rounds the soft edge of a shape a little differently when fewer of its edges
    // fall inside the rectangle it paints (a few pixels, up to 12 levels); a pixel left
    // stale is off by far more within a few frames.
    tolerance = 16;
    drawKept = [&] { return kept.draw(app->world(), true); };
    drawFull = [&] { return full.draw(app->world()); };
    redrawn = [&] { return kept.backend.redrawnShare(); };
    playMenusAndALevel();
}

// The window is sent only the rectangles a draw hands over: built from those alone, its
// picture must still be what a full redraw gives.
TEST_F(DesktopKeptPictureTest, CairoWindowGetsEveryPixelThatChanged) {
    simtest::SoftwareCanvas kept, full;
    tolerance = 16;  // as above: the kept picture's own rounding
    std::vector<uint8_t> window;
    drawKept = [&] {
        std::vector<uint8_t> now = kept.draw(app->world(), true);
        window.resize(now.size());
        for (const auto& r : kept.shown)
            for (int y = r.y0; y < r.y1; ++y) {
                const size_t from = (static_cast<size_t>(y) * kept.width + r.x0) * 4;
                std::copy(now.begin() + from, now.begin() + from + (r.x1 - r.x0) * 4, window.begin() + from);
            }
        EXPECT_EQ(Differing(window, now, 0), 0u) << "a changed pixel was not sent";
        return window;
    };
    drawFull = [&] { return full.draw(app->world()); };
    redrawn = [&] { return kept.backend.redrawnShare(); };
    playMenusAndALevel();
}

// ---------------------------------------------------------------- a whole scripted run

// Plays with the headless sim and keeps every command that moves the game, so the same
// run can be replayed in the window.
class Recorder {
public:
    explicit Recorder(simtest::SimProcess& sim) : sim_(sim) {}
    std::string run(const std::string& command) {
        lines_.push_back(command);
        return sim_.run(command);
    }
    Json state() { return sim_.state(); }
    void mark(const std::string& line) { lines_.push_back(line); }
    template <class Pred>
    Json stepUntil(Pred done, double seconds) {
        Json s = state();
        for (int i = 0; i < seconds * 60 && !done(s); ++i) {
            run("step");
            s = state();
        }
        return s;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    simtest::SimProcess& sim_;
    std::vector<std::string> lines_;
};

bool Distinct(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size()) return true;
    size_t differ = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        if (!std::equal(a.rgba.begin() + i, a.rgba.begin() + i + 3, b.rgba.begin() + i)) ++differ;
    return differ * 20 > a.rgba.size() / 4;  // at least 5 % of the pixels
}

size_t Colours(const Picture& p) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        seen.insert((uint32_t(p.rgba[i]) << 16) | (uint32_t(p.rgba[i + 1]) << 8) | p.rgba[i + 2]);
    return seen.size();
}

TEST(DesktopWindow, ScriptedRunFromHomeToAWinWithScreenshots) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    simtest::TempDir work;
    const std::string shots = work.path() + "/shots";
    std::filesystem::create_directories(shots);
    const char* keep = std::getenv("SUMVALE_SCREENSHOT_DIR");  // to look at them afterwards
    const std::string dir = keep ? keep : shots;
    const std::vector<std::string> screens = {"home", "grade", "level", "mode", "play", "win"};

    simtest::SimProcess sim({"--seed", "7", "--screen", "540x960"});
    Recorder rec(sim);
    auto shoot = [&](const std::string& name) { rec.mark("screenshot " + dir + "/" + name + ".png"); };
    auto shown = [](const std::string& popup) {
        return [popup](const Json& s) { return simtest::Has(s["popups"], popup); };
    };
    rec.stepUntil(shown("popupHome"), 10);
    rec.run("wait 1.5");
    shoot("home");
    ASSERT_EQ(rec.run("click popupHome/btnPlay"), "");
    rec.run("wait 0.5");
    shoot("grade");
    ASSERT_EQ(rec.run("click popupSelectingGrade/btnGrade1"), "");
    rec.run("wait 0.5");
    shoot("level");
    ASSERT_EQ(rec.run("click popupSelectingLevel/btnLevel1"), "");
    rec.run("wait 0.5");
    shoot("mode");
    ASSERT_EQ(rec.run("click popupSelectMode/btnNormal"), "");
    Json s = rec.stepUntil([](const Json& j) { return j["gameState"] == "PLAYING" && !j["fading"]["active"]; }, 8);
    ASSERT_EQ(s["gameState"], "PLAYING");
    s = rec.stepUntil([](const Json& j) { return simtest::RightAnswerOnField(j) >= 0; }, 20);
    rec.run("wait 0.5");  // the number boards finish unfolding
    s = rec.state();
    shoot("play");
    for (int frame = 0; frame < 600 * 60 && !simtest::LevelOver(s); ++frame) {
        if (simtest::CanFire(s)) {
            int n = simtest::RightAnswerOnField(s);
            if (n >= 0 && rec.run("answer " + std::to_string(n)).empty()) {
                s = rec.state();
                continue;
            }
        }
        rec.run("step");
        s = rec.state();
    }
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameWin")) << s.dump();
    rec.run("wait 1");
    shoot("win");
    rec.mark("state");
    const Json simFinal = rec.state();
    sim.finish();

    // Runs of single steps are folded into one line.
    const std::string script = work.path() + "/run.txt";
    {
        std::ofstream out(script);
        int steps = 0;
        for (const auto& line : rec.lines()) {
            if (line == "step") {
                ++steps;
                continue;
            }
            if (steps) out << "step " << steps << "\n";
            steps = 0;
            out << line << "\n";
        }
    }
    const std::string output = work.path() + "/out.txt";
    const std::string command =
        "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 1280x1024x24' " +
        std::string(SUMVALE_DESKTOP_PATH) + " --seed 7 --data-dir " + work.path() + " --script " + script + " > " +
        output + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(output);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{') last = line;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "desktop run failed; last line: " << last;
    ASSERT_FALSE(last.empty());
    Json final = Json::parse(last);
    // The window played exactly the game the sim played.
    EXPECT_EQ(final["frame"], simFinal["frame"]);
    EXPECT_EQ(final["popups"], simFinal["popups"]);
    EXPECT_EQ(final["killedEnemiesCount"], simFinal["killedEnemiesCount"]);

    std::vector<Picture> pictures;
    for (const auto& name : screens) {
        Picture p;
        EXPECT_TRUE(PngFile::Read(dir + "/" + name + ".png", p)) << name;
        EXPECT_EQ(p.width, 540) << name;
        EXPECT_EQ(p.height, 960) << name;
        EXPECT_GT(Colours(p), 200u) << name << " looks blank";
        pictures.push_back(std::move(p));
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_TRUE(Distinct(pictures[i], pictures[j])) << screens[i] << " and " << screens[j] << " look the same";
}

// The desktop game in a virtual display of its own, its standard output read line by line
// as it comes, so a test can act while a script is still playing.
class DesktopProcess {
public:
    DesktopProcess(const std::string& workDir, const std::string& args) : pidFile_(workDir + "/game.pid") {
        int fromChild[2];
        if (pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
        // The inner shell writes its own pid and then becomes the game, so the pid is the game's.
        const std::string game = "echo $$ > " + pidFile_ + "; exec " + SUMVALE_DESKTOP_PATH + " " + args;
        const std::string command =
            "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software exec xvfb-run -a -s "
            "'-screen 0 1280x1024x24' sh -c '" +
            game + "' 2>" + workDir + "/stderr.txt";
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            dup2(fromChild[1], STDOUT_FILENO);
            close(fromChild[0]);
            close(fromChild[1]);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fromChild[1]);
        out_ = fromChild[0];
    }
    ~DesktopProcess() {
        if (!exited_) {
            // The game if it got as far as starting, else the display wrapper.
            pid_t game = gamePid();
            kill(game > 0 ? game : pid_, game > 0 ? SIGKILL : SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }
    DesktopProcess(const DesktopProcess&) = delete;
    DesktopProcess& operator=(const DesktopProcess&) = delete;

    // The next line of output; false when none came within `seconds` or the output ended.
    bool readLine(std::string& line, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (size_t end = buffer_.find('\n'); end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            using std::chrono::milliseconds;
            const long long left =
                std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            pollfd fd{out_, POLLIN, 0};
            if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0) return false;
            char chunk[4096];
            ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    pid_t gamePid() const {
        std::ifstream in(pidFile_);
        pid_t pid = -1;
        in >> pid;
        return pid;
    }
    // The game's exit status, or -1 when it is still running after `seconds` (it is then killed).
    int waitExit(double seconds) {
        int status = 0;
        for (int i = 0; i < seconds * 100; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        return -1;
    }

private:
    std::string pidFile_;
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool exited_ = false;
};

bool HasXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

TEST(DesktopWindow, SigtermDuringALongScriptedWaitQuitsAtOnce) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    simtest::TempDir work;
    const std::string script = work.path() + "/run.txt";
    // Ten minutes of game time: far longer than the test waits.
    std::ofstream(script) << "state\nwait 600\nstate\n";
    DesktopProcess game(work.path(), "--data-dir " + work.path() + " --script " + script);
    std::string line;
    ASSERT_TRUE(game.readLine(line, 120)) << "the scripted game never answered";
    ASSERT_EQ(Json::parse(line)["frame"], 0);
    usleep(1000 * 1000);  // a second into the wait
    ASSERT_GT(game.gamePid(), 0);
    ASSERT_EQ(kill(game.gamePid(), SIGTERM), 0);
    EXPECT_EQ(game.waitExit(10), 0) << "a terminated script must quit as 'quit' does, not play on";
    EXPECT_FALSE(game.readLine(line, 1)) << "the script went on after SIGTERM: " << line;
}

TEST(DesktopWindow, RealtimeScriptPlaysAtTheDisplayRate) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    simtest::TempDir work;
    const std::string script = work.path() + "/run.txt";
    std::ofstream(script) << "state\nwait 1.5\nstate\n";
    DesktopProcess game(work.path(), "--data-dir " + work.path() + " --script " + script + " --script-realtime");
    std::string first, second;
    ASSERT_TRUE(game.readLine(first, 120)) << "the scripted game never answered";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.readLine(second, 60));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(Json::parse(second)["frame"], 90);
    // 90 frames at 60 a second cannot take less than 1.5 s of wall time (less a timer's grain).
    EXPECT_GE(seconds, 1.45);
    EXPECT_EQ(game.waitExit(30), 0);
}

TEST(DesktopWindow, AnUnreadablePreferenceFileIsReportedOnStandardError) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    simtest::TempDir work;
    std::ofstream(work.path() + "/prefs.txt") << "\x01\x02 not a preference file\n";
    const std::string script = work.path() + "/run.txt";
    std::ofstream(script) << "state\n";
    {
        DesktopProcess game(work.path(), "--data-dir " + work.path() + " --script " + script);
        ASSERT_EQ(game.waitExit(120), 0);
    }
    std::ifstream in(work.path() + "/stderr.txt");
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("[error]"), std::string::npos) << err;
    EXPECT_NE(err.find("prefs.txt.corrupt-"), std::string::npos) << "where the old file went: " << err;
    EXPECT_EQ(err.find("seed "), std::string::npos) << "a script's seed is its own: " << err;
}

// With no window manager (as in a bare X server) nobody resizes a fullscreen window: the game
// makes it the screen's size itself, rather than laying out for a screen its window does not fill.
TEST(DesktopWindow, FullscreenWithoutAWindowManagerFillsTheScreen) {
    if (!HasXvfb() || std::system("command -v xwininfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xwininfo is not installed";
    simtest::TempDir work;
    const std::string script = work.path() + "/run.txt", tree = work.path() + "/tree.txt";
    std::ofstream(script) << "wait 1\n";
    // The window's size as the X server has it, once the window is there.
    const std::string command =
        "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software xvfb-run -a -s "
        "'-screen 0 1280x1024x24' sh -c '" +
        std::string(SUMVALE_DESKTOP_PATH) + " --data-dir " + work.path() + " --fullscreen --script-realtime --script " +
        script +
        " >/dev/null 2>&1 & for i in $(seq 100); do xwininfo -root -tree | grep -q Sumvale && "
        "break; sleep 0.1; done; xwininfo -root -tree | grep Sumvale > " +
        tree + "; wait'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(tree);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(line.find(" 1280x1024+0+0"), std::string::npos) << line;
}

// A window of another shape than the game's 9:16 screen: the sky and the ground of the home
// screen and of a level go on to the window's edges, with no black band beside or above
// and below the game, in a landscape window and a tall one alike.
TEST(DesktopWindow, SkyAndGroundFillAWindowOfAnyShape) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    struct Shape {
        int width, height;
    };
    for (const Shape window : {Shape{1280, 720}, Shape{540, 1200}}) {
        const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
        simtest::TempDir work;
        const std::string script = work.path() + "/run.txt";
        std::ofstream(script) << "step 41\nwait 1.5\nscreenshot " << work.path()
                              << "/home.png\nclick popupHome/btnPlay\nwait 1\n"
                                 "click popupSelectingGrade/btnGrade1\nwait 1\nclick popupSelectingLevel/btnLevel1\n"
                                 "wait 1\nclick popupSelectMode/btnEasy\nwait 4\nscreenshot "
                              << work.path() << "/play.png\n";
        // Without a window manager a fullscreen window is the screen's size.
        const std::string command = "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 " +
                                    size + "x24' " + SUMVALE_DESKTOP_PATH + " --seed 7 --data-dir " + work.path() +
                                    " --fullscreen --script " + script + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << size;
        corvane::Sumvale::Frontend::ScreenFit fit;
        fit.setWindowSize(window.width, window.height);
        for (const char* screen : {"home", "play"}) {
            const std::string what = size + " " + screen;
            Picture p;
            ASSERT_TRUE(PngFile::Read(work.path() + "/" + screen + ".png", p)) << what;
            ASSERT_EQ(p.width, window.width) << what << ": the screenshot is the whole window";
            ASSERT_EQ(p.height, window.height) << what;
            auto pixel = [&](int x, int y) { return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4]; };
            // Outside the game's area: nothing as dark as a letterbox.
            int dark = 0;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) {
                    const bool beyond =
                        x < fit.x() || x >= fit.x() + fit.width() || y < fit.y() || y >= fit.y() + fit.height();
                    const uint8_t* c = pixel(x, y);
                    dark += beyond && std::max({c[0], c[1], c[2]}) < 40;
                }
            EXPECT_EQ(dark, 0) << what << ": black pixels beyond the game's area";
            // Night sky along the top edge and grass along the bottom one, corner to corner.
            int sky = 0, grass = 0;
            for (int x = 0; x < p.width; ++x) {
                const uint8_t *top = pixel(x, 0), *bottom = pixel(x, p.height - 1);
                sky += top[2] > top[0] && top[2] > top[1];
                grass += bottom[1] > bottom[0] && bottom[1] > bottom[2];
            }
            EXPECT_GE(sky, p.width * 9 / 10) << what;
            EXPECT_EQ(grass, p.width) << what;
        }
    }
}

// The seed goes to standard error first thing, so a game a parent reports can be played again.
TEST(DesktopWindow, APersonsLaunchWritesItsSeed) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    simtest::TempDir work;
    for (const std::string seed : {"", "77"}) {
        {
            DesktopProcess game(work.path(),
                                "--data-dir " + work.path() + " --frames 2" + (seed.empty() ? "" : " --seed " + seed));
            ASSERT_EQ(game.waitExit(120), 0);
        }
        std::ifstream in(work.path() + "/stderr.txt");
        std::string first;
        std::getline(in, first);
        unsigned long long n = 0;
        char rest = 0;
        EXPECT_EQ(std::sscanf(first.c_str(), "seed %llu%c", &n, &rest), 1) << first;
        if (!seed.empty()) {
            EXPECT_EQ(first, "seed " + seed);
        }
    }
}

TEST(DesktopWindow, HelpVersionAndBadOptionsNeedNoDisplay) {
    auto exitOf = [](const std::string& args) {
        int status = std::system(
            (std::string("env -u DISPLAY ") + SUMVALE_DESKTOP_PATH + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(exitOf("--help"), 0);
    EXPECT_EQ(exitOf("--version"), 0);
    EXPECT_EQ(exitOf("--frames"), 2);
}

}  // namespace

#else

TEST(DesktopWindow, NotBuilt) { GTEST_SKIP() << "the desktop game is not part of this build"; }

#endif
