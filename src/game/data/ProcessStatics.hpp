#pragma once

namespace ember::game {

// Puts every process-wide static of the game back to its program-start value, so a new session
// (or a test) starts from the same state as a freshly launched game.
void ResetProcessStatics();

}  // namespace ember::game
