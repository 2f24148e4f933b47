#pragma once

#include <cstdint>
#include <filesystem>

#include "game/fight/DifficultyRule.hpp"
#include "game/fight/FightTally.hpp"

namespace ember::app {

struct FightOutcome {
    bool over = false;  // a life reached zero within the frame limit
    bool heroWon = false;
    float heroLife = 0, enemyLife = 0;
    long long frames = 0;         // frames stepped until the end was seen
    double gameSeconds = 0;       // scaled time from "GO!!" to the end
    double simulatedSeconds = 0;  // all scaled time stepped, countdown included
    game::Difficulty difficulty = game::Difficulty::Equal;
    game::FightTally stats;

    bool operator==(const FightOutcome&) const = default;
};

// Plays one whole fight headless, the demo bot at the hero's controls, through the real loop
// and scene, with a fixed frame time. Same arguments, same fight. The progress saved in
// `storeDir` is read and left as it is (a bot's fight is not the player's); none when empty.
FightOutcome RunHeadlessFight(int mode, int hero, int enemy, std::uint64_t seed,
                              const std::filesystem::path& storeDir,
                              long long maxFrames = 60 * 300);

}  // namespace ember::app
