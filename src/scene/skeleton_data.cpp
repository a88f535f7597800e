/*
 * Builds the animation tables of the five actors, each entry giving a name, a length and a list of
 * timed events. Every accessor keeps its table in a function-local static, so the first call
 * builds it through Make and later calls hand out the same shared, read-only object.
 */
#include "scene/skeleton_data.hpp"

namespace corvane::Sumvale::Scene::Anim {

namespace {
// Filled through a non-const pointer, then returned as pointer-to-const, so callers sharing the
// table can't alter it through what they get.
std::shared_ptr<const engine::SkeletonData> Make(const char* name, std::vector<engine::AnimationDef> animations) {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = name;
    data->animations = std::move(animations);
    return data;
}
}  // namespace

std::shared_ptr<const engine::SkeletonData> UfoSkeleton() {
    // C++ runs this initialiser once even if several threads make the first call together.
    static const auto data = Make("ufo", {{kUfoIdle, 1.2f, {}},
                                          {kUfoBoardUnfold, 0.5f, {}},
                                          {kUfoIdleBoard, 1.2f, {}},
                                          {kUfoScare, 0.3f, {}},
                                          {kUfoSpawnAlien, 0.8f, {}}});
    return data;
}

std::shared_ptr<const engine::SkeletonData> WonderSkeleton() {
    static const auto data = Make("wonder", {{kWonderIdle, 2.0f, {}}, {kWonderWreck, 1.6f, {}}});
    return data;
}

std::shared_ptr<const engine::SkeletonData> AlienSkeleton() {
    // Names need to be unique only within one table: "idle" also appears in the others.
    static const auto data = Make("alien", {{kAlienIdle, 1.0f, {}},
                                            {kAlienAttack, 0.45f, {}},
                                            {kAlienFalling, 0.3f, {}},
                                            {kAlienWin, 0.8f, {}},
                                            {kAlienLose, 1.0f, {}},
                                            {kAlienWinFinal, 1.0f, {}}});
    return data;
}

std::shared_ptr<const engine::SkeletonData> RocketSkeleton() {
    // The one event in these tables: it sits at 0.12 of the attack's 0.4, leaving 0.28 to play
    // after it.
    static const auto data =
        Make("rocket", {{kRocketIdle, 1.0f, {}}, {kRocketAttack, 0.4f, {{0.12f, kRocketBulletEvent}}}});
    return data;
}

std::shared_ptr<const engine::SkeletonData> BossSkeleton() {
    static const auto data = Make("boss", {{kBossIdle, 1.6f, {}}, {kBossAttack, 0.6f, {}}, {kBossScare, 0.4f, {}}});
    return data;
}

}  // namespace corvane::Sumvale::Scene::Anim
