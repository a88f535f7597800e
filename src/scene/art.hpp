#pragma once
// The look of every actor: Visual components that draw from the actor's animator
// (current animation name and time of each track) and state. Made entirely in code, with
// the kit in art_kit.hpp and one painter file for each family of actors (art_sky.cpp,
// art_saucers.cpp, art_landmarks.cpp, art_aliens.cpp, art_rocket.cpp, art_effects.cpp,
// art_boss.cpp, art_glow.cpp, art_hud.cpp), each adding its own; the menus' pictures are in
// art_menu.cpp.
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

// The menus. A backdrop is the field's picture drawn again on its own layers, from
// `layer` up, under a node placed at the world origin.
void AddMenuBackdrop(engine::Node& backdrop, int layer);
// On a CustomButton's node: a lock on its corner while the button is disabled.
void AddButtonLock(engine::Node& button, int layer);
// The marks on a level button, round badges of this radius: the star of a passed level, and
// the face of the boss (0 to 2) a boss level ends with (art_boss.cpp).
constexpr float kLevelMarkRadius = 0.24f;
void AddPassedStar(engine::Node& star, int layer);
void AddBossBadge(engine::Node& badge, int layer, int bossIndex);
// A die face with `pips` pips (one to six), about 0.84 units square.
void AddGradePicture(engine::Node& picture, int layer, int pips);
// 0 a snail, 1 a rabbit, 2 a rocket, about one unit wide.
void AddSpeedPicture(engine::Node& picture, int layer, int mode);
// Confetti raining over a screen about 13 units high, centred on the node.
void AddConfetti(engine::Node& shower, int layer);

// The parents' corner (art_parents.cpp): on a node with a UI::ChildBadge, that child's
// picture about one unit across; on a node with a UI::ReportChart, its chart.
void AddChildPicture(engine::Node& picture, int layer);
void AddReportChart(engine::Node& chart, int layer);
// On a node with a UI::FactGridView, its grid of facts; with a UI::FactSymbol, that symbol
// on its cell's colour, for the grid's key.
void AddFactGrid(engine::Node& grid, int layer);
void AddFactSymbol(engine::Node& symbol, int layer);
// The accuracy chart's key takes a second row below it for the third and fourth kinds.
constexpr float kKeyRowHeight = 0.3f;

// The pictures beside the in-game board's counters, for the children who cannot read yet.
void AddSaucerIcon(engine::Node& icon);
void AddLandmarkIcon(engine::Node& icon);

}  // namespace corvane::Sumvale::Scene::Art
