#pragma once

#include <string>
#include <string_view>

namespace ember {
class Store;
}

namespace ember::game {

// Keys of the saved progress. Fighter unlocks use UnlockKey() from Roster.
inline constexpr std::string_view kCoinsKey = "coins";
inline constexpr std::string_view kWinsKey = "wins";
inline constexpr std::string_view kSoundKey = "sound";
inline constexpr std::string_view kMusicKey = "music";

std::string StageKey(int n);  // "M<n>"

// Sound and music switches are stored as 1 (on) / 2 (off). Only 2 means off, so a missing or
// odd value never silences the game.
bool DecodeSwitch(int stored);
int EncodeSwitch(bool on);

// Stage that follows stage e in the unlock order.
int NextStage(int e);

// Copies the saved scalars into ButtonController's mirrors; a key that is absent leaves its
// mirror as it was.
void ReadScalarsIntoMirrors(const ember::Store& store);

}  // namespace ember::game
