#pragma once
// The look of every actor: Visual components that draw from the actor's animator
// (current animation name and time of each track) and state. Made entirely in code, with
// the kit in art_kit.hpp and one painter file for each family of actors (art_sky.cpp,
// art_saucers.cpp, art_landmarks.cpp, art_aliens.cpp, art_rocket.cpp, art_effects.cpp,
// art_boss.cpp, art_glow.cpp), each adding its own.
namespace engine {
class Node;
}

namespace corvane::Sumvale::Scene::Art {

void AddSky(engine::Node& node);
void AddUfo(engine::Node& ufo, int design);
void AddWonder(engine::Node& wonder, int index);
void AddAlien(engine::Node& alien);
void AddRocket(engine::Node& rocket);
void AddFireball(engine::Node& fireball);
void AddExplosion(engine::Node& effect);
void AddHitFlash(engine::Node& effect);
void AddBoss(engine::Node& boss, int bossIndex);
void AddHealthBar(engine::Node& bar);
void AddAnswerBoard(engine::Node& board);
void AddFade(engine::Node& overlay);
// Hangs on a number's node, under its text (art_glow.cpp).
void AddRightAnswerGlow(engine::Node& glow);

}  // namespace corvane::Sumvale::Scene::Art
