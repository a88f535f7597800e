// The menus' own pictures: the screen behind them, the pictures beside the grade and speed
// words for children who do not read yet, the lock on a closed button and the confetti of
// a won level.
#include "scene/art.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/random.hpp"
#include "engine/skeleton.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scene/art_kit.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"
#include "ui/custom_button.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

const Color kInk = Color::hex(0x2b2f77);
const Color kGold = Color::hex(0xffc93c);
const Color kWhite = Color::hex(0xffffff);
constexpr float kBackdropStep = 1.0f / 10;

// Tells the world that an opaque picture fills the view from its layer up.
class CoverBelow : public engine::Visual {
public:
    CoverBelow() { coversView = true; }
    void draw(DrawList&) const override {}
};

// ------------------------------------------------------------------ the lock

void PaintLock(const ActorArt& art, const Pen& pen) {
    const auto* button = art.node().getComponent<UI::CustomButton>();
    const engine::Image* face = button ? button->targetImage.get() : nullptr;
    if (!face || !button->IsDisabled()) return;
    // A round badge on the top-right corner, clear of a centred label.
    const float r = std::min(std::fabs(face->size.x), std::fabs(face->size.y)) * 0.23f;
    const Pen badge = pen.at({face->size.x * 0.5f - r * 0.45f, face->size.y * 0.5f - r * 0.45f}, 0, {r, r});
    badge.circle({0, 0}, 1.0f, kWhite);
    badge.circle({0, 0}, 0.86f, kInk);
    badge.ellipse({0, 0.2f}, {0.76f, 0.9f}, kGold);
    badge.ellipse({0, 0.2f}, {0.42f, 0.56f}, kInk);
    badge.rect({0, -0.24f}, {1.0f, 0.78f}, kGold, 0.12f);
    badge.circle({0, -0.14f}, 0.13f, kInk);
    badge.rect({0, -0.32f}, {0.1f, 0.26f}, kInk);
}

// ------------------------------------------------------------------ a passed level's star

// In a round badge like the lock's, so it reads on the button's face and beside it alike.
void PaintPassedStar(const ActorArt&, const Pen& pen) {
    const Pen badge = pen.at({0, 0}, 0, {kLevelMarkRadius, kLevelMarkRadius});
    badge.circle({0, 0}, 1.0f, kWhite);
    badge.circle({0, 0}, 0.86f, kInk);
    badge.star({0, -0.04f}, 5, 0.72f, 0.32f, 0, kGold);
}

// ------------------------------------------------------------------ grades: a die face

void PaintDie(const ActorArt& art, const Pen& pen) {
    pen.rect({0, 0}, {0.84f, 0.84f}, kInk, 0.2f);
    pen.rect({0, 0}, {0.74f, 0.74f}, kWhite, 0.16f);
    // Where the pips of one to six sit, as on every die.
    constexpr float d = 0.2f;
    static const std::vector<std::vector<Vec2>> faces = {
        {{0, 0}},
        {{-d, d}, {d, -d}},
        {{-d, d}, {0, 0}, {d, -d}},
        {{-d, d}, {d, d}, {-d, -d}, {d, -d}},
        {{-d, d}, {d, d}, {0, 0}, {-d, -d}, {d, -d}},
        {{-d, d}, {d, d}, {-d, 0}, {d, 0}, {-d, -d}, {d, -d}},
    };
    const auto& pips = faces[static_cast<size_t>(std::clamp(art.variant, 1, 6) - 1)];
    for (Vec2 at : pips) pen.circle(at, 0.075f, kInk);
}

// ------------------------------------------------------------------ speeds: snail, rabbit, rocket

void PaintSnail(const Pen& pen, float t) {
    const Color body = Color::hex(0x7bd389), shell = Color::hex(0xff8fb1), shellInk = Color::hex(0xc2457a);
    // It stretches its head out and back, slowly.
    const float crawl = 0.04f * std::sin(t * 2.0f);
    const Vec2 head{0.36f + crawl, -0.14f};
    for (float side : {-1.0f, 1.0f}) {
        Vec2 tip = head + Vec2{0.07f * side + 0.04f, 0.3f};
        pen.line(head, tip, 0.05f, kInk);
        pen.circle(tip, 0.065f, kInk);
    }
    pen.rect({0.02f + crawl * 0.5f, -0.3f}, {0.96f + crawl, 0.22f}, kInk, 0.11f);
    pen.circle(head, 0.15f, kInk);
    pen.rect({0.02f + crawl * 0.5f, -0.3f}, {0.88f + crawl, 0.14f}, body, 0.07f);
    pen.circle(head, 0.11f, body);
    pen.circle(head + Vec2{0.04f, 0.02f}, 0.03f, kInk);
    pen.circle({-0.1f, 0.02f}, 0.34f, kInk);
    pen.circle({-0.1f, 0.02f}, 0.29f, shell);
    pen.circle({-0.07f, 0.03f}, 0.18f, shellInk);
    pen.circle({-0.05f, 0.04f}, 0.12f, shell);
    pen.circle({-0.03f, 0.05f}, 0.05f, shellInk);
}

void PaintRabbit(const Pen& pen, float t) {
    const Color fur = Color::hex(0xf4f6ff), ear = Color::hex(0xff9eb5);
    const float hop = 0.06f * std::fabs(std::sin(t * 3.0f));
    const Pen rabbit = pen.at({0, hop - 0.04f});
    for (float x : {0.18f, 0.32f}) {
        Pen e = rabbit.at({x, 0.28f}, -15.0f + 20.0f * (x - 0.18f) / 0.14f);
        e.ellipse({0, 0}, {0.17f, 0.4f}, kInk);
        e.ellipse({0, 0}, {0.11f, 0.34f}, fur);
        e.ellipse({0, 0}, {0.05f, 0.22f}, ear);
    }
    rabbit.ellipse({-0.1f, -0.2f}, {0.78f, 0.5f}, kInk);
    rabbit.ellipse({-0.1f, -0.2f}, {0.7f, 0.42f}, fur);
    rabbit.circle({0.24f, 0.02f}, 0.21f, kInk);
    rabbit.circle({0.24f, 0.02f}, 0.17f, fur);
    rabbit.circle({0.3f, 0.05f}, 0.04f, kInk);
    rabbit.circle({0.4f, -0.01f}, 0.035f, ear);
    rabbit.circle({-0.47f, -0.12f}, 0.1f, kInk);
    rabbit.circle({-0.47f, -0.12f}, 0.07f, fur);
}

void PaintSpeedRocket(const Pen& pen, float t) {
    const Color red = Color::hex(0xff4d5e), flame = Color::hex(0xffa62b), core = Color::hex(0xfff3b0);
    // Streaks behind it say how fast it goes.
    for (int i = 0; i < 3; ++i) {
        const float y = -0.05f + 0.17f * static_cast<float>(i - 1);
        const float x = -0.25f - 0.06f * static_cast<float>(i % 2);
        pen.line({x - 0.26f, y - 0.2f}, {x, y}, 0.05f, Faded(kInk, 0.55f));
    }
    const Pen rocket = pen.at({0.05f, 0.02f}, -50);
    const float flicker = 0.05f * std::sin(t * 20.0f);
    rocket.poly({{-0.12f, -0.3f}, {0.12f, -0.3f}, {0, -0.62f - flicker}}, flame);
    rocket.poly({{-0.06f, -0.3f}, {0.06f, -0.3f}, {0, -0.48f - flicker}}, core);
    for (float side : {-1.0f, 1.0f}) {
        rocket.poly({{side * 0.1f, -0.02f}, {side * 0.3f, -0.34f}, {side * 0.1f, -0.26f}}, kInk);
        rocket.poly({{side * 0.1f, -0.05f}, {side * 0.26f, -0.31f}, {side * 0.1f, -0.24f}}, red);
    }
    rocket.rect({0, 0}, {0.3f, 0.62f}, kInk, 0.13f);
    rocket.rect({0, 0}, {0.24f, 0.56f}, kWhite, 0.1f);
    rocket.poly({{-0.12f, 0.2f}, {0.12f, 0.2f}, {0, 0.46f}}, red);
    rocket.circle({0, 0.04f}, 0.07f, kInk);
    rocket.circle({0, 0.04f}, 0.045f, Color::hex(0x4dc3ff));
}

void PaintSpeed(const ActorArt& art, const Pen& pen) {
    const float t = art.screenTime();
    switch (art.variant) {
        case 0: PaintSnail(pen, t); break;
        case 1: PaintRabbit(pen, t); break;
        default: PaintSpeedRocket(pen, t); break;
    }
}

// ------------------------------------------------------------------ confetti

struct Piece {
    float x, delay, speed, sway, swayRate, spin, spinRate;
    Vec2 size;
    Color color;
    bool round;
};

// A fixed shower with a generator of its own, so the game's draws stay as they are.
const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = [] {
        const Color palette[] = {Color::hex(0xffd23f), Color::hex(0xff6fae), Color::hex(0x4dc3ff),
                                 Color::hex(0x7bd389), Color::hex(0xffa62b), Color::hex(0xffffff)};
        engine::Random random(77031);
        std::vector<Piece> out;
        for (int i = 0; i < 80; ++i) {
            Piece p;
            p.x = random.range(-3.5f, 3.5f);
            p.delay = random.range(0.0f, 1.8f);
            p.speed = random.range(1.3f, 2.4f);
            p.sway = random.range(0.08f, 0.3f);
            p.swayRate = random.range(1.5f, 3.5f);
            p.spin = random.range(0.0f, 360.0f);
            p.spinRate = random.range(-400.0f, 400.0f);
            p.size = {random.range(0.18f, 0.28f), random.range(0.09f, 0.14f)};
            p.color = palette[i % 6];
            p.round = i % 5 == 0;
            out.push_back(p);
        }
        return out;
    }();
    return pieces;
}

struct Burst {
    Vec2 at;
    float offset;
    Color color;
};

// Fireworks in the free sky above the box, one after the other, again and again.
void PaintBursts(const Pen& pen, float t) {
    static const Burst bursts[] = {{{-1.7f, 4.3f}, 0.0f, Color::hex(0xffd23f)},
                                   {{1.6f, 4.7f}, 0.55f, Color::hex(0xff6fae)},
                                   {{0.1f, 3.9f}, 1.1f, Color::hex(0x4dc3ff)}};
    constexpr float kEvery = 1.65f, kLife = 1.1f, kReach = 0.85f;
    constexpr int kSparks = 12;
    for (const Burst& b : bursts) {
        if (t < b.offset) continue;
        const float u = std::fmod(t - b.offset, kEvery) / kLife;
        if (u >= 1) continue;
        const float reach = kReach * EvaluateEase(Ease::OutCubic, u);
        const float droop = 0.35f * u * u;
        for (int i = 0; i < kSparks; ++i) {
            const float a = kTau * static_cast<float>(i) / kSparks;
            const Vec2 dir{std::cos(a), std::sin(a)};
            const Vec2 head = b.at + dir * reach - Vec2{0, droop};
            const Vec2 tail = b.at + dir * (reach * 0.6f) - Vec2{0, droop * 0.6f};
            pen.line(tail, head, 0.07f, Faded(b.color, 1 - u));
            pen.circle(head, 0.06f, Faded(kWhite, 1 - u));
        }
    }
}

// Rains from the top of the screen for as long as it is shown, starting over each time
// the screen comes up again: a frame it was not drawn in means it was away.
class ConfettiArt : public engine::Visual {
public:
    explicit ConfettiArt(int layerValue) { layer = layerValue; }

    void beforeDraw() override {
        const uint64_t frame = world().clock().frame();
        if (frame == lastFrame_) return;
        if (frame != lastFrame_ + 1) start_ = world().clock().unscaledTime();
        lastFrame_ = frame;
    }

    void draw(DrawList& list) const override {
        const Pen pen{list, node().worldMatrix(), layer};
        const float t = static_cast<float>(world().clock().unscaledTime() - start_);
        PaintBursts(pen, t);
        constexpr float kTop = 6.4f, kFall = 12.8f;
        for (const Piece& p : Pieces()) {
            const float fallen = (t - p.delay) * p.speed;
            if (fallen < 0) continue;
            const float y = kTop - std::fmod(fallen, kFall);
            const float x = p.x + p.sway * std::sin(t * p.swayRate + p.spin);
            const float turn = p.spin + p.spinRate * t;
            // A flat piece flutters: it narrows and widens as it turns over.
            const float flip = 0.35f + 0.65f * std::fabs(std::cos(turn * engine::kDegToRad * 0.7f));
            const Pen piece = pen.at({x, y}, turn, {flip, 1});
            if (p.round) piece.circle({0, 0}, p.size.y * 0.7f, p.color);
            else piece.rect({0, 0}, p.size, p.color);
        }
    }

private:
    uint64_t lastFrame_ = 0;
    double start_ = 0;
};

}  // namespace

void AddButtonLock(engine::Node& button, int layer) { button.addComponent<ActorArt>(PaintLock, layer); }
void AddPassedStar(engine::Node& star, int layer) { star.addComponent<ActorArt>(PaintPassedStar, layer); }
void AddGradePicture(engine::Node& picture, int layer, int pips) {
    picture.addComponent<ActorArt>(PaintDie, layer, pips);
}
void AddSpeedPicture(engine::Node& picture, int layer, int mode) {
    picture.addComponent<ActorArt>(PaintSpeed, layer, mode);
}
void AddConfetti(engine::Node& shower, int layer) { shower.addComponent<ConfettiArt>(layer); }

void AddMenuBackdrop(engine::Node& backdrop, int layer) {
    // The field's own painters, on the menus' layers: the sky, the town whole and the rocket
    // on its hill, wherever the field stands them. They move on ten times a second, not
    // sixty, so five frames in six of a menu show nothing new and cost nothing to show.
    auto lift = [](engine::Node& node, int onLayer) {
        auto* art = node.getComponent<ActorArt>();
        art->layer = onLayer;
        art->stepInterval = kBackdropStep;
    };
    engine::Node& sky = backdrop.createChild("Sky");
    AddSky(sky);
    lift(sky, layer);
    // The sky fills the view, so what the field holds beneath it is never drawn.
    sky.addComponent<CoverBelow>().layer = layer;
    for (size_t i = 0; i < Layout::kWonders.size(); ++i) {
        engine::Node& wonder = backdrop.createChild("Wonder" + std::to_string(i));
        wonder.setLocalPosition(Layout::kWonders[i]);
        auto& animator = wonder.addComponent<engine::SkeletonAnimator>();
        animator.data = Anim::WonderSkeleton();
        animator.setLoop(true);
        animator.setAnimationName(Anim::kWonderIdle);
        animator.stepInterval = kBackdropStep;
        AddWonder(wonder, static_cast<int>(i));
        lift(wonder, layer + 1);
    }
    engine::Node& rocket = backdrop.createChild("Rocket");
    rocket.setLocalPosition(Layout::kRocket);
    AddRocket(rocket);
    lift(rocket, layer + 2);
}

}  // namespace corvane::Sumvale::Scene::Art
