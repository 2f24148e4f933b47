#pragma once

#include <string>

#include "engine/core/World.hpp"

namespace content {

// Registers every scene and fighter template of the game with the world. Returns false with
// a message when an asset the game cannot run without (a fighter controller) is missing or bad.
bool RegisterContent(ember::World& world, std::string* error);

// Its two halves, for a start that draws the loading scene before it reads the fighters'
// controllers: the game state and every scene (cheap), then the fighter templates, which must be
// registered before a scene that places fighters is built.
void RegisterScenes(ember::World& world);
bool RegisterFighters(ember::World& world, std::string* error);

// The scene the program opens when none is asked for.
inline const std::string kFirstScene = "LoadingScene";

}  // namespace content
