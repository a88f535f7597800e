#pragma once
// The `state` reply: everything a script may check of the running game, as one JSON object.
#include <string>

#include "engine/world.hpp"

namespace corvane::Sumvale::Driver {

std::string StateJson(engine::World& world);
// Every button of a shown popup that takes presses, with the world box a press on it lands in.
std::string ButtonBoxesJson();

}  // namespace corvane::Sumvale::Driver
