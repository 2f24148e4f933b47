#pragma once

#include <string>

namespace ember::game {

// Counts of what happened in one fight, for the headless report and tuning. Fighters and
// shots add to it; nothing in the game's rules reads it.
struct FightTally {
    int heroPunches = 0;         // hero punches fired, from any input
    int enemyPunches = 0;        // enemy punches that reached their contact moment
    int heroShots = 0;           // hero shots created
    int enemyShots = 0;          // enemy shots created
    int clashes = 0;             // a hero shot meeting an enemy shot, once per meeting
    int heroPunchesLanded = 0;   // hero punches that reached the enemy
    int enemyPunchesLanded = 0;  // enemy punches that reached the hero
    int heroShotHits = 0;        // hero shots that hit the enemy
    int enemyShotHits = 0;       // enemy shots that hit the hero

    std::string Summary() const;
    bool operator==(const FightTally&) const = default;
};

}  // namespace ember::game
