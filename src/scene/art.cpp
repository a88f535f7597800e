// Plain first shapes for every actor; the finished art replaces these drawings.
#include "scene/art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw_list.hpp"
#include "engine/skeleton.hpp"
#include "engine/state_animator.hpp"
#include "engine/world.hpp"
#include "scene/layout.hpp"

namespace corvane::Sumvale::Scene::Art {

using engine::Color;
using engine::DrawList;
using engine::Vec2;

namespace {

// Draws a list of shapes in the node's own coordinates.
class ShapeArt : public engine::Visual {
public:
    using Painter = void (*)(const ShapeArt&, DrawList&, const engine::Affine2&);
    ShapeArt(Painter painter, int layerValue, int variant = 0) : painter_(painter), variant(variant) { layer = layerValue; }
    void draw(DrawList& list) const override { painter_(*this, list, node().worldMatrix()); }
    const engine::TrackEntry* track(int index) const {
        auto* animator = node().getComponent<engine::SkeletonAnimator>();
        return animator ? animator->current(index) : nullptr;
    }
    float age() const { return static_cast<float>(world().clock().time() - born_); }
    void onCreated() override { born_ = world().clock().time(); }

private:
    Painter painter_;
    double born_ = 0;

public:
    int variant;
};

bool Playing(const engine::TrackEntry* entry, const char* name) { return entry && entry->animationName() == name; }

void PaintSky(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    list.rect(m, {0, 3}, {14, 14}, Color::hex(0x1b1f4b), art.layer);
    list.ellipse(m, {0, -6.5f}, {7, 4}, Color::hex(0x3a7d44), art.layer + 1);
}

void PaintUfo(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    const Color hull = art.variant == 0 ? Color::hex(0x9ad1ff) : Color::hex(0xffb3d9);
    list.ellipse(m, {0, 1.2f}, {2.6f, 2.4f}, Color::hex(0xc8f3ff, 0.9f), art.layer);
    list.ellipse(m, {0, 0}, {5, 1.8f}, hull, art.layer + 1);
    const auto* entry = art.track(0);
    bool board = Playing(entry, "idle_board") ||
                 (Playing(entry, "board_unfold") && entry->animationTime() > 0.01f);
    if (board) {
        float open = Playing(entry, "board_unfold") ? std::min(1.0f, entry->animationTime() / 0.5f) : 1.0f;
        list.rect(m, {0, -5.2f}, {6.4f, 4.6f * open}, Color::hex(0xffffff), art.layer + 2, 0.8f);
    }
}

void PaintWonder(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    const auto* entry = art.track(0);
    if (Playing(entry, "wreck")) {
        list.polygon(m, {{-0.5f, -0.3f}, {0.5f, -0.3f}, {0.2f, 0.1f}, {-0.3f, 0.05f}}, Color::hex(0x7a6a5a), art.layer);
        return;
    }
    static const Color colors[] = {Color::hex(0xf2c14e), Color::hex(0xf78154), Color::hex(0x4d9de0),
                                   Color::hex(0xe15554), Color::hex(0x7768ae)};
    list.rect(m, {0, 0.2f}, {0.8f, 1.0f}, colors[art.variant % 5], art.layer, 0.1f);
}

void PaintAlien(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    list.ellipse(m, {0, 0}, {3, 3.6f}, Color::hex(0x7ed957), art.layer);
    list.ellipse(m, {-1, 1}, {0.6f, 0.8f}, Color::hex(0x000000), art.layer + 1);
    list.ellipse(m, {1, 1}, {0.6f, 0.8f}, Color::hex(0x000000), art.layer + 1);
}

void PaintRocket(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    list.polygon(m, {{0, 0.75f}, {0.3f, 0.2f}, {0.3f, -0.45f}, {-0.3f, -0.45f}, {-0.3f, 0.2f}}, Color::hex(0xeeeeee),
                 art.layer);
    list.ellipse(m, {0, 0.15f}, {0.14f, 0.14f}, Color::hex(0x4d9de0), art.layer + 1);
}

void PaintFireball(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    list.ellipse(m, {0, 0}, {0.22f, 0.22f}, Color::hex(0xffa62b, 0.6f), art.layer);
    list.ellipse(m, {0, 0}, {0.13f, 0.13f}, Color::hex(0xfff3b0), art.layer + 1);
}

void PaintExplosion(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    float t = std::min(1.0f, art.age() / 0.6f);
    if (t >= 1) return;
    float r = 0.3f + 0.9f * t;
    list.ellipse(m, {0, 0}, {r, r}, Color::hex(0xff7b00, 1 - t), art.layer);
}

void PaintHitFlash(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    float t = std::min(1.0f, art.age() / 0.3f);
    if (t >= 1) return;
    list.ellipse(m, {0, 0}, {0.5f, 0.5f}, Color::hex(0xffffff, 1 - t), art.layer);
}

void PaintBoss(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    float size = 1.0f + 0.2f * static_cast<float>(art.variant);
    list.ellipse(m, {0, 0}, {1.3f * size, 0.55f * size}, Color::hex(0x9b5de5), art.layer);
    list.ellipse(m, {0, 0.35f * size}, {0.6f * size, 0.45f * size}, Color::hex(0xf15bb5), art.layer + 1);
}

void PaintHealthBar(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    list.rect(m, {0.5f, 0}, {1.0f, 0.16f}, Color::hex(0x00f5d4), art.layer, 0.05f);
}

void PaintBoard(const ShapeArt& art, DrawList& list, const engine::Affine2& m) {
    list.rect(m, {0, 0}, {12, 8}, Color::hex(0xffffff), art.layer, 1.5f);
}

void PaintFade(const ShapeArt& art, DrawList& list, const engine::Affine2&) {
    auto* animator = art.node().getComponent<engine::StateAnimator>();
    if (!animator || animator->currentClip().empty()) return;
    float t = animator->normalizedTime();
    float alpha = animator->currentClip() == "fadingIn" ? t : 1 - t;
    if (alpha <= 0) return;
    list.rect(engine::Affine2{}, Layout::kCameraPosition, {40, 40}, Color::hex(0x0b0d26, alpha), art.layer);
}

}  // namespace

void AddSky(engine::Node& node) { node.addComponent<ShapeArt>(PaintSky, Layout::kLayerSky); }
void AddUfo(engine::Node& ufo, int design) { ufo.addComponent<ShapeArt>(PaintUfo, Layout::kLayerUfo, design); }
void AddWonder(engine::Node& wonder, int index) {
    wonder.addComponent<ShapeArt>(PaintWonder, Layout::kLayerWonder, index);
}
void AddAlien(engine::Node& alien) { alien.addComponent<ShapeArt>(PaintAlien, Layout::kLayerAlien); }
void AddRocket(engine::Node& rocket) { rocket.addComponent<ShapeArt>(PaintRocket, Layout::kLayerRocket); }
void AddFireball(engine::Node& fireball) { fireball.addComponent<ShapeArt>(PaintFireball, Layout::kLayerFireball); }
void AddExplosion(engine::Node& effect) { effect.addComponent<ShapeArt>(PaintExplosion, Layout::kLayerEffect); }
void AddHitFlash(engine::Node& effect) { effect.addComponent<ShapeArt>(PaintHitFlash, Layout::kLayerEffect); }
void AddBoss(engine::Node& boss, int bossIndex) { boss.addComponent<ShapeArt>(PaintBoss, Layout::kLayerBoss, bossIndex); }
void AddHealthBar(engine::Node& bar) { bar.addComponent<ShapeArt>(PaintHealthBar, Layout::kLayerBoss + 5); }
void AddAnswerBoard(engine::Node& board) { board.addComponent<ShapeArt>(PaintBoard, Layout::kLayerBoard); }
void AddFade(engine::Node& overlay) { overlay.addComponent<ShapeArt>(PaintFade, Layout::kLayerFade); }

}  // namespace corvane::Sumvale::Scene::Art
