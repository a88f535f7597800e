#pragma once
// A boss-stage answer board on a spawn slot.
#include "engine/node.hpp"
#include "gameplay/ufo_start_pos.hpp"

namespace corvane::Sumvale::GamePlay {

class ResultBoard : public engine::Component {
public:
    int32_t holdingNumber = 0;
    UfoStartPos* ufoStartPos = nullptr;

    void OnSingleTap();
};

}  // namespace corvane::Sumvale::GamePlay
