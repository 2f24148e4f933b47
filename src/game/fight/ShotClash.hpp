#pragma once

#include <string_view>

#include "game/fight/DifficultyRule.hpp"

namespace ember::game {

// Which of two meeting shots explodes. At Equal same-sized shots cancel out and the big one
// passes the small one; one rank apart the stronger side wins every tie and loses only small
// against big; two or more apart the stronger side's shots always pass.
struct ShotClash {
    bool hero = false;   // the hero shot is destroyed
    bool enemy = false;  // the enemy shot is destroyed
    friend bool operator==(ShotClash, ShotClash) = default;
};

// Tags are "PSub1"/"PSub2" (hero) and "ESub1"/"ESub2" (enemy); 1 is the small shot.
ShotClash ClashDestroys(Difficulty difficulty, std::string_view heroShotTag,
                        std::string_view enemyShotTag);

}  // namespace ember::game
