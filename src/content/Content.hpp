#pragma once

#include <string>

#include "engine/core/World.hpp"

namespace content {

// Registers every scene and fighter template of the game with the world.
void RegisterContent(ember::World& world);

// The scene the program opens when none is asked for.
inline const std::string kFirstScene = "LoadingScene";

}  // namespace content
