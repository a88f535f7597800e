/*
 * Paints the countdown to the automatic attack as a ring built from flat four-sided pieces.
 * SecondsLeft reads the level through the game instance, Left turns that into a share of the full
 * interval, and draw paints nothing when the share is negative. No countdown state is kept here,
 * so each draw follows the level's own timer.
 */
#include "scene/countdown_ring.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/node.hpp"
#include "engine/world.hpp"

namespace corvane::Sumvale::Scene {

namespace {

constexpr int kSegments = 48;
constexpr float kRadius = 0.34f, kWidth = 0.13f;
constexpr float kPulseHz = 2, kPulseSize = 0.15f;
const engine::Color kTrack = engine::Color::hex(0x454a9a);
const engine::Color kCalm = engine::Color::hex(0x8fe3ff);
const engine::Color kWarning = engine::Color::hex(0xff9f1c);

// The part of the ring from 12 o'clock clockwise over `share` of the turn.
void Arc(engine::DrawList& list, const engine::Affine2& m, float share, float radius, engine::Color color, int layer) {
    // A half ring takes 24 pieces and a quarter 12, so no piece spans more than 7.5 degrees.
    const int segments = std::max(1, static_cast<int>(std::ceil(share * kSegments)));
    const float inner = radius - kWidth / 2, outer = radius + kWidth / 2;
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            engine::kPi / 2 - 2 * engine::kPi * share * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            engine::kPi / 2 - 2 * engine::kPi * share * static_cast<float>(i + 1) / static_cast<float>(segments);
        list.polygon(m,
                     {{inner * std::cos(a0), inner * std::sin(a0)},
                      {outer * std::cos(a0), outer * std::sin(a0)},
                      {outer * std::cos(a1), outer * std::sin(a1)},
                      {inner * std::cos(a1), inner * std::sin(a1)}},
                     color, layer);
    }
}

}  // namespace

float CountdownRing::SecondsLeft() {
    auto* game = Core::GameManager::Instance;
    Core::LevelManager* level = game ? game->levelManager : nullptr;
    // Practice has no countdown.
    if (!level || game->currentGameState != GameState::PLAYING || !level->QuestShown() || game->IsPracticing())
        return -1;
    // An overrun timer reads as 0, because a negative answer would mean no countdown and hide the
    // track too.
    return std::max(level->_timeRemainToAutoAttack, 0.0f);
}

bool CountdownRing::HasRoom() {
    auto* game = Core::GameManager::Instance;
    // Game state is not asked, so the room stays while the countdown is merely not running.
    return !game || !game->IsPracticing();
}

float CountdownRing::Left() {
    auto* game = Core::GameManager::Instance;
    Core::LevelManager* level = game ? game->levelManager : nullptr;
    const float seconds = SecondsLeft();
    // The interval is the divisor below, so it must be positive; 5 seconds left of 20 gives 0.25.
    if (seconds < 0 || !level || level->_timeDistanceAutoAttack <= 0) return -1;
    return std::clamp(seconds / level->_timeDistanceAutoAttack, 0.0f, 1.0f);
}

void CountdownRing::draw(engine::DrawList& list) const {
    const float left = Left();
    if (left < 0) return;
    const bool warning = SecondsLeft() < kWarningSeconds;
    float radius = kRadius;
    if (warning) {
        const auto t = static_cast<float>(world().clock().time());
        // The shifted sine runs from 0 to 2, so the radius only grows, from 0.34 up to 0.391.
        radius *= 1 + kPulseSize * 0.5f * (1 + std::sin(2 * engine::kPi * kPulseHz * t));
    }
    const engine::Affine2 m = node().worldMatrix();
    Arc(list, m, 1, radius, kTrack, layer);
    // Arc makes at least one piece even for a zero share, so an empty ring skips it.
    if (left > 0) Arc(list, m, left, radius, warning ? kWarning : kCalm, layer + 1);
}

}  // namespace corvane::Sumvale::Scene
