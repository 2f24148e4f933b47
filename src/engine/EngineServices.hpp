#pragma once

#include <optional>

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/World.hpp"

namespace ember {

// Adds every engine service a game world uses, in frame order: physics (fixed steps),
// animators then particles (animate), audio and UI. Drawing happens only when a window
// backend renders the world; headless worlds keep the same state without it. Without an audio
// kind the caller installs the AudioSystem itself, later (opening a sound device takes time).
void InstallEngineServices(World& world, std::optional<AudioBackendKind> audio);

}  // namespace ember
