#include "ui/typed_entry.hpp"

#include <cmath>
#include <memory>

#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/number_text.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/custom_touch.hpp"
#include "gameplay/tap_targets.hpp"

namespace corvane::Sumvale::UI {

namespace {

constexpr float kShakeTime = 0.3f;
constexpr float kShakeWidth = 0.18f;
// White on the board's navy while it takes digits; dimmed while it waits.
const engine::Color kReady = engine::Color::hex(0xffffff);
const engine::Color kWaiting = engine::Color::hex(0x8a8fc9);

}  // namespace

bool TypedEntry::Waiting() { return !GamePlay::CustomTouch::FieldTakesShots(world()); }

void TypedEntry::onFrame(float /*deltaTime*/) {
    auto* game = Core::GameManager::Instance;
    if (!game || game->currentGameState != GameState::PLAYING) digits_.clear();
    const bool waiting = Waiting();
    if (panel) panel->setActive(inUse || !digits_.empty());
    if (!text) return;
    // An empty entry that takes digits shows where they will go.
    text->text = !digits_.empty() ? digits_ : waiting ? "..." : "_";
    text->color = waiting ? kWaiting : kReady;
}

void TypedEntry::Type(int digit) {
    if (Waiting() || digit < 0 || digit > 9 || digits_.size() >= kMaxDigits) return;
    digits_ += static_cast<char>('0' + digit);
    if (NothingLongerToType()) Fire();
}

void TypedEntry::Erase() {
    if (!Waiting() && !digits_.empty()) digits_.pop_back();
}

void TypedEntry::Submit() {
    if (!Waiting() && !digits_.empty()) Fire();
}

bool TypedEntry::NothingLongerToType() const {
    Core::LevelManager* level = Core::Level();
    if (!level) return false;
    bool onField = false;
    for (const GamePlay::TapTarget& target : GamePlay::ShownTapTargets(*level)) {
        const std::string shown = std::to_string(target.number);
        if (shown == digits_) onField = true;
        else if (shown.size() > digits_.size() && shown.compare(0, digits_.size(), digits_) == 0) return false;
    }
    return onField;
}

void TypedEntry::Fire() {
    int32_t number = 0;
    const bool read = engine::ParseWholeNumber(digits_, number);
    digits_.clear();
    Core::LevelManager* level = Core::Level();
    if (!level) return;
    // Typing an answer is tapping it: the countdown starts again either way.
    level->ResetAutoAttackTimmer();
    engine::Node* target = read ? GamePlay::TapTargetShowing(*level, number) : nullptr;
    if (!target || !GamePlay::CustomTouch::ShootAt(*target, Utils::AnswerKind::TYPED)) Shake();
}

void TypedEntry::Shake() {
    if (!panel) return;
    if (!restKnown_) {
        panelRest_ = panel->localPosition();
        restKnown_ = true;
    }
    engine::Tweens& tweens = world().tweens();
    tweens.killAll(*panel);
    // Three fading swings either side, ending where it started.
    auto progress = std::make_shared<float>(0.0f);
    engine::Node* shaken = panel;
    const engine::Vec3 rest = panelRest_;
    tweens.floatTo(
        shaken->handle(), [progress] { return *progress; },
        [progress, shaken, rest](float t) {
            *progress = t;
            const float swing = kShakeWidth * (1 - t) * std::sin(t * 6 * engine::kPi);
            shaken->setLocalPosition(rest + engine::Vec3{swing, 0, 0});
        },
        1.0f, kShakeTime);
}

}  // namespace corvane::Sumvale::UI
