#pragma once

#include <string>
#include <string_view>

namespace ember {
class Store;
class World;
}  // namespace ember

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

// The progress kept between runs: in-memory mirrors of the stored scalars, which every rule
// uses between the read points, and the four store operations the game needs. The store is the
// world's StoreService; a world without one keeps nothing (has no keys, saves nothing).
class SavedProgress {
  public:
    explicit SavedProgress(const ember::World* world = nullptr) : world_(world) {}

    // Mirrors; the initializers are the program-start values.
    int savedCoins = 0;   // "coins"
    int endlessWins = 0;  // "wins"
    bool soundOn = true;  // "sound"
    bool musicOn = true;  // "music"

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key) const;  // only after HasKey answered true
    void SetInt(std::string_view key, int value);
    bool Save();

    // Copies the stored scalars into the mirrors; an absent key leaves its mirror as it was.
    // Counts read back are clamped to 0 .. kMaxCount, so a tampered store cannot make an
    // award overflow.
    void ReadScalarsIntoMirrors();
    void ReadCoins();     // "coins" only
    void ReadWins();      // "wins" only
    void ReadSwitches();  // "sound" and "music" only
    static constexpr int kMaxCount = 1'000'000'000;

  private:
    ember::Store* store() const;
    const ember::World* world_;
};

}  // namespace ember::game
