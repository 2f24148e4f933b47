#pragma once

#include <string>

#include "engine/core/World.hpp"

namespace content {

// Registers every scene and fighter template of the game with the world. Returns false with
// a message when an asset the game cannot run without (a fighter controller) is missing or bad.
bool RegisterContent(ember::World& world, std::string* error);

// The scene the program opens when none is asked for.
inline const std::string kFirstScene = "LoadingScene";

}  // namespace content
