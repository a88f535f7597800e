#pragma once
// The tags the field's colliders carry: the scene puts them on, the touch picker, the
// fireball and the driver look for them.
namespace corvane::Sumvale::GamePlay::ColliderTags {

// What a press can pick: a saucer's body or a boss answer board.
inline constexpr const char* kUfoBody = "UfoBody";
// A saucer's outer collider, which a shot meets first: it tells the saucer a shot is on
// its way, right answer or not.
inline constexpr const char* kWrongHit = "WrongHit";
// A saucer's inner collider, open only for a right answer: the shot lands.
inline constexpr const char* kHit = "Hit";

}  // namespace corvane::Sumvale::GamePlay::ColliderTags
