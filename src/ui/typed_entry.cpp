#include "ui/typed_entry.hpp"

#include <cmath>

#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/input.hpp"
#include "engine/number_text.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/custom_touch.hpp"
#include "gameplay/tap_targets.hpp"

namespace corvane::Sumvale::UI {

namespace {

constexpr float kShakeWidth = 0.18f;
// White while it can fire; dimmed while a shot or an attack is still being resolved.
const engine::Color kReady = engine::Color::hex(0xffffff);
const engine::Color kWaiting = engine::Color::hex(0x8a8fc9);

bool Playing() {
    auto* game = Core::GameManager::Instance;
    return game && game->levelManager && game->currentGameState == GameState::PLAYING;
}

// What the digits say about the numbers the child can see now.
enum class Match { Nothing, StartOfLonger, Exact, ExactAndStartOfLonger };

Match MatchOnField(const std::string& digits) {
    Core::LevelManager* level = Core::Level();
    if (!level || digits.empty()) return Match::Nothing;
    bool exact = false, longer = false;
    for (const GamePlay::TapTarget& target : GamePlay::ShownTapTargets(*level)) {
        const std::string shown = std::to_string(target.number);
        if (shown == digits) exact = true;
        else if (shown.size() > digits.size() && shown.compare(0, digits.size(), digits) == 0) longer = true;
    }
    if (exact) return longer ? Match::ExactAndStartOfLonger : Match::Exact;
    return longer ? Match::StartOfLonger : Match::Nothing;
}

}  // namespace

bool TypedEntry::TakesKeys() const {
    Core::LevelManager* level = Core::Level();
    return Playing() && level && level->QuestShown() && world().clock().timeScale() > 0;
}

const std::string& TypedEntry::Digits() const {
    static const std::string kNone;
    Core::LevelManager* level = Core::Level();
    if (!Playing() || !level || level->QuestionNumber() != question_) return kNone;
    return digits_;
}

void TypedEntry::Follow() {
    Core::LevelManager* level = Core::Level();
    if (!Playing() || !level || level->QuestionNumber() != question_) Clear();
    if (level) question_ = level->QuestionNumber();
}

void TypedEntry::Clear() {
    digits_.clear();
    judged_ = true;
    submitted_ = false;
    firesIn_ = -1;
    shakeLeft_ = 0;
}

void TypedEntry::onFrame(float deltaTime) {
    Follow();
    // A tap answers for the child, whatever was typed: it wins over an answer still showing.
    if (Playing() && world().input().pressedThisFrame()) Clear();
    if (shakeLeft_ > 0) {
        shakeLeft_ -= deltaTime;
        if (shakeLeft_ <= 0) Clear();
    }
    const bool takesShots = GamePlay::CustomTouch::FieldTakesShots(world());
    if (firesIn_ >= 0 && !takesShots) {
        // The lock closed under it: judged again once it reopens.
        firesIn_ = -1;
        judged_ = false;
    }
    if (!judged_) Judge();
    if (firesIn_ >= 0) {
        firesIn_ -= deltaTime;
        if (firesIn_ <= 0) Fire();
    }
    if (!text) return;
    const bool shown = TakesKeys() && (inUse || !digits_.empty());
    text->node().setActive(shown);
    text->text = "= " + (digits_.empty() ? std::string("_") : digits_);
    text->color = takesShots || shakeLeft_ > 0 ? kReady : kWaiting;
}

void TypedEntry::Type(int digit) {
    Follow();
    if (!TakesKeys() || digit < 0 || digit > 9) return;
    // Refused digits make way for a new try.
    if (shakeLeft_ > 0) Clear();
    if (digits_.size() >= kMaxDigits) return;
    // A key is a press: like a tap, it starts the countdown again.
    Core::Level()->ResetAutoAttackTimmer();
    digits_ += static_cast<char>('0' + digit);
    submitted_ = false;
    firesIn_ = -1;
    judged_ = false;
    Judge();
}

void TypedEntry::Erase() {
    Follow();
    if (!TakesKeys() || digits_.empty()) return;
    Core::Level()->ResetAutoAttackTimmer();
    // Refused digits go at once, all of them.
    if (shakeLeft_ > 0) {
        Clear();
        return;
    }
    digits_.pop_back();
    submitted_ = false;
    firesIn_ = -1;
    judged_ = true;
}

void TypedEntry::Submit() {
    Follow();
    if (!TakesKeys() || shakeLeft_ > 0 || digits_.empty() || firesIn_ >= 0) return;
    Core::Level()->ResetAutoAttackTimmer();
    submitted_ = true;
    judged_ = false;
    Judge();
}

void TypedEntry::Judge() {
    if (digits_.empty() || shakeLeft_ > 0) {
        judged_ = true;
        return;
    }
    // While a shot or an attack is resolved the field is changing: the digits wait.
    if (!GamePlay::CustomTouch::FieldTakesShots(world())) return;
    judged_ = true;
    switch (MatchOnField(digits_)) {
        case Match::Nothing: Refuse(); return;
        case Match::StartOfLonger:
            if (submitted_) Refuse();
            return;
        case Match::ExactAndStartOfLonger:
            if (submitted_) firesIn_ = kShowBeforeFiring;
            return;
        case Match::Exact: firesIn_ = kShowBeforeFiring; return;
    }
}

void TypedEntry::Fire() {
    firesIn_ = -1;
    int32_t number = 0;
    Core::LevelManager* level = Core::Level();
    engine::Node* target =
        level && engine::ParseWholeNumber(digits_, number) ? GamePlay::TapTargetShowing(*level, number) : nullptr;
    if (target && GamePlay::CustomTouch::ShootAt(*target, Utils::AnswerKind::TYPED)) Clear();
    else Refuse();
}

void TypedEntry::Refuse() {
    firesIn_ = -1;
    submitted_ = false;
    shakeLeft_ = kShakeTime;
    Core::PlayFx(SoundType::TYPED_NO, 0.5f);
}

float TypedEntry::ShakeOffset() const {
    if (shakeLeft_ <= 0) return 0;
    // Three fading swings either side, ending where it started.
    const float t = 1 - shakeLeft_ / kShakeTime;
    return kShakeWidth * (1 - t) * std::sin(t * 6 * engine::kPi);
}

}  // namespace corvane::Sumvale::UI
