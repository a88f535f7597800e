#pragma once
// A boss-stage answer board on a spawn slot; tapping it answers the current question.
#include <cstdint>

#include "engine/node.hpp"
#include "gameplay/ufo_start_pos.hpp"

namespace corvane::Sumvale::GamePlay {

class ResultBoard : public engine::Component {
public:
    ENGINE_COMPONENT(ResultBoard, engine::Component)
    int32_t holdingNumber = 0;
    UfoStartPos* ufoStartPos = nullptr;
    // This board's placement on `ufoStartPos` (see UfoStartPos::Take).
    uint64_t slotTicket = 0;

    static constexpr float kPulseScale = 0.09f;
    static constexpr float kPulseTime = 0.1f;

    void OnSingleTap();
};

}  // namespace corvane::Sumvale::GamePlay
