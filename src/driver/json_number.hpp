#pragma once
// Numbers in the driver's replies: the game counts in 32-bit floats, so each is written as
// the shortest decimal that reads back as the same float (null when it is not finite).
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/number_text.hpp"

namespace corvane::Sumvale::Driver {

inline nlohmann::ordered_json ShortNumber(double value) {
    const float f = static_cast<float>(value);
    if (!std::isfinite(f)) return nullptr;
    return engine::ShortestTextValue(f);
}

}  // namespace corvane::Sumvale::Driver
