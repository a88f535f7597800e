#pragma once
// The animations of every actor: names, lengths and events. What each looks like is
// drawn by the actor's art from the current animation and its time.
#include <memory>

#include "engine/skeleton.hpp"

namespace corvane::Sumvale::Scene::Anim {

// Saucers
inline constexpr const char* kUfoIdle = "idle";
inline constexpr const char* kUfoBoardUnfold = "board_unfold";
inline constexpr const char* kUfoIdleBoard = "idle_board";
inline constexpr const char* kUfoScare = "scare";
inline constexpr const char* kUfoSpawnAlien = "spawn_alien";
// Landmarks
inline constexpr const char* kWonderIdle = "idle";
inline constexpr const char* kWonderWreck = "wreck";
// Aliens
inline constexpr const char* kAlienIdle = "idle";
inline constexpr const char* kAlienAttack = "attack";
inline constexpr const char* kAlienFalling = "falling";
inline constexpr const char* kAlienWin = "win";
inline constexpr const char* kAlienLose = "lose";
inline constexpr const char* kAlienWinFinal = "win_final";
// Rocket
inline constexpr const char* kRocketIdle = "idle";
inline constexpr const char* kRocketAttack = "attack";
inline constexpr const char* kRocketBulletEvent = "OnBullet";
// Bosses
inline constexpr const char* kBossIdle = "idle";
inline constexpr const char* kBossAttack = "attack";
inline constexpr const char* kBossScare = "scare";

std::shared_ptr<const engine::SkeletonData> UfoSkeleton();
std::shared_ptr<const engine::SkeletonData> WonderSkeleton();
std::shared_ptr<const engine::SkeletonData> AlienSkeleton();
std::shared_ptr<const engine::SkeletonData> RocketSkeleton();
std::shared_ptr<const engine::SkeletonData> BossSkeleton();

}  // namespace corvane::Sumvale::Scene::Anim
