#pragma once
// The `state` reply: everything a script may check of the running game, as one JSON object.
#include <string>

#include "engine/world.hpp"

namespace corvane::Sumvale::Driver {

std::string StateJson(engine::World& world);

}  // namespace corvane::Sumvale::Driver
