#pragma once
// Where everything stands on the field, in world units. The rocket sits at the world
// origin so that a shot aimed at twice a target's coordinates flies through the target;
// the camera looks at a point above it so the rocket stands near the bottom.
#include <array>

#include "engine/math.hpp"

namespace corvane::Sumvale::Scene::Layout {

constexpr engine::Vec2 kCameraPosition{0, 3};
constexpr engine::Vec3 kRocket{0, 0, 0};
constexpr engine::Vec2 kMuzzle{0, 0.62f};  // on the rocket's local up axis

// Saucer slots: two rows, every pair more than 2 units apart, so saucers never overlap
// and each free slot has an occupied one farther than the spawn distance.
constexpr std::array<engine::Vec3, 5> kSlots{{
    {-2.2f, 5.5f, 0}, {0.0f, 5.5f, 0}, {2.2f, 5.5f, 0}, {-1.1f, 3.5f, 0}, {1.1f, 3.5f, 0}}};

// Five landmarks along the bottom; the aliens hover over and land on each.
constexpr std::array<engine::Vec3, 5> kWonders{{
    {-2.6f, -2.1f, 0}, {-1.3f, -2.3f, 0}, {0.0f, -2.1f, 0}, {1.3f, -2.3f, 0}, {2.6f, -2.1f, 0}}};
constexpr engine::Vec2 kAlienAttackOffset{0, 2.3f};
constexpr engine::Vec2 kAlienLandingOffset{0, 0.45f};

constexpr engine::Vec3 kBoss{0, 6.9f, 0};
constexpr engine::Vec2 kHealthBarOffset{-0.6f, 1.05f};  // left end of the bar, from the boss

// Popups are shown on this anchor, the centre of the visible area.
constexpr engine::Vec3 kPopupAnchor{0, 3, 0};

// Resting scales of the scaled actors (their art is authored at unit scale).
constexpr float kUfoScale = 0.15f;
constexpr float kAlienStartScale = 0.06f;
constexpr float kBoardScale = 0.08f;

// Drawing layers.
constexpr int kLayerSky = -100;
constexpr int kLayerWonder = 10;
constexpr int kLayerRocket = 20;
constexpr int kLayerBoss = 30;
constexpr int kLayerUfo = 40;
constexpr int kLayerAlien = 50;
constexpr int kLayerFireball = 60;
constexpr int kLayerEffect = 70;
constexpr int kLayerBoard = 80;
constexpr int kLayerHud = 200;
constexpr int kLayerMenu = 300;
constexpr int kLayerOverlay = 400;
constexpr int kLayerFade = 900;
constexpr int kLayerLoading = 1000;

}  // namespace corvane::Sumvale::Scene::Layout
