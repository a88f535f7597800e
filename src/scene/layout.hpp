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

// Saucer slots, laid out like the five on a die: two rows of two with one between them.
// Every pair is more than 2 units apart, so each free slot has an occupied one farther
// than the spawn distance; a saucer with its board never reaches a neighbour's, the
// in-game board above or the rocket below, and the outer ones stay on a 9:20 phone.
constexpr std::array<engine::Vec3, 5> kSlots{
    {{-1.8f, 4.7f, 0}, {0.0f, 3.5f, 0}, {1.8f, 4.7f, 0}, {-1.8f, 2.35f, 0}, {1.8f, 2.35f, 0}}};

// Five landmarks along the bottom; the aliens hover over and land on each.
constexpr std::array<engine::Vec3, 5> kWonders{
    {{-2.6f, -2.1f, 0}, {-1.3f, -2.3f, 0}, {0.0f, -2.1f, 0}, {1.3f, -2.3f, 0}, {2.6f, -2.1f, 0}}};
constexpr engine::Vec2 kAlienAttackOffset{0, 2.3f};
constexpr engine::Vec2 kAlienLandingOffset{0, 0.45f};

// Popups are shown on this anchor, the centre of the visible area.
constexpr engine::Vec3 kPopupAnchor{0, 3, 0};
// The in-game board covers the top of the screen down to kHudBottom; the field stays
// below. Its top row holds the counters and the pause button.
constexpr float kHudBottom = 6.35f;
constexpr float kHudTopRow = 8.25f;

// The boss hovers between the in-game board and the top boards. Its health bar stands in
// the in-game board's top row, in the kill counter's place, which a boss fight hides.
constexpr engine::Vec3 kBoss{0, 5.2f, 0};
constexpr engine::Vec2 kHealthBarOffset{-2.2f, kHudTopRow - kBoss.y};  // left end of the bar, from the boss

// Resting scales of the scaled actors (their art is authored at unit scale).
constexpr float kUfoScale = 0.15f;
constexpr float kAlienStartScale = 0.06f;
constexpr float kBoardScale = 0.08f;

// The line height of the numbers on saucers and answer boards, in world units: the digits'
// ink is 58 % of it, about 48 px on a 960 px high screen.
constexpr float kNumberHeight = 1.0f;

// A saucer in its own units: the top of its dome, its half width, and the number board
// (frame included) hanging under the hull, wide enough for "-10" or "999".
constexpr float kUfoTop = 4.6f;
constexpr float kUfoHalfWidth = 5.7f;
constexpr float kUfoBoardTop = -2.3f;
constexpr engine::Vec2 kUfoBoardSize{11.2f, 6.2f};
constexpr float kUfoBoardCenterY = kUfoBoardTop - kUfoBoardSize.y / 2;

// A boss stage's answer board, in its own units, and where it hangs from its slot: where
// a saucer's board would, which leaves the sky above the top boards to the boss.
constexpr engine::Vec2 kAnswerBoardSize{21.0f, 11.6f};
constexpr engine::Vec2 kAnswerBoardOffset{0, kUfoBoardCenterY* kUfoScale};

// A veil or a background that covers the whole window, whatever its shape: a window shows
// more than the screen around it when their shapes differ.
constexpr float kBeyondAnyWindow = 400;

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
// Above every popup, under the fade.
constexpr int kLayerFocusRing = 800;
constexpr int kLayerFade = 900;
constexpr int kLayerLoading = 1000;

}  // namespace corvane::Sumvale::Scene::Layout
