#pragma once
// The projectile: tells a saucer when its trigger meets the saucer's wrong or hit collider.
#include "engine/node.hpp"

namespace engine {
class Collider2D;
}

namespace corvane::Sumvale::GamePlay {

class Fireball : public engine::Component {
public:
    void onSetUp() override;
    void OnTriggerEnter2D(engine::Collider2D& other);
};

}  // namespace corvane::Sumvale::GamePlay
