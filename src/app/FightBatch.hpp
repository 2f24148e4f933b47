#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "game/data/Roster.hpp"

namespace ember::app {

// Many seeded headless fights at once: the demo bot as hero against the AI, in versus mode,
// cycling through every hero-enemy pair (fight i plays pair i mod 47*47), one world per thread.
// Fight i's seed comes from the batch seed and i alone, so the same seed gives the same table
// on any number of threads.
struct FightBatch {
    static constexpr int kPairs = game::kFighterCount * game::kFighterCount;

    long long fights = 0;
    std::uint64_t seed = 1;
    int threads = 0;  // 0: one per core

    // Results, [hero - 1][enemy - 1].
    std::array<std::array<int, game::kFighterCount>, game::kFighterCount> played{}, heroWins{};
    long long finished = 0, totalHeroWins = 0;
    double gameSeconds = 0;  // scaled time simulated, countdowns included
    double wallSeconds = 0;
    int threadsUsed = 0;

    // The seed of fight `index` of a batch.
    static std::uint64_t FightSeed(std::uint64_t batchSeed, long long index);

    void Run();
    // The summary, then the table: one row per hero, one column per enemy, each cell the hero's
    // wins (a dot for a pair not played).
    void Print(std::ostream& out) const;
    // The table as a picture: a cell per pair, from blue (the enemy always won) to red (the
    // hero always won), dark grey where not played. False with the reason on failure.
    bool WriteHeatMap(const std::filesystem::path& path, std::string* error) const;
};

}  // namespace ember::app
