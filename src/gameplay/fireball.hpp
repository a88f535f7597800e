#pragma once
// The projectile: tells a saucer when its trigger meets the saucer's wrong or hit collider.
#include "engine/node.hpp"
#include "engine/physics2d.hpp"

namespace corvane::Sumvale::GamePlay {

class Fireball : public engine::TriggerListener {
public:
    void onTriggerEnter2D(engine::Collider2D& other) override { OnTriggerEnter2D(other); }
    void OnTriggerEnter2D(engine::Collider2D& other);
};

}  // namespace corvane::Sumvale::GamePlay
