/*
 * Keeps one program-wide set of fight counters and formats it as a single report line.
 */
#include "game/fight/FightStats.hpp"

#include <fmt/format.h>

namespace ember::game {

FightStats& FightStats::Get() {
    // Created on the first call; later calls return the same object.
    static FightStats stats;
    return stats;
}

std::string FightStats::Summary() const {
    return fmt::format(
        "punches: hero {} ({} landed), enemy {} ({} landed); shots: hero {} ({} hit), enemy {} "
        "({} hit); clashes {}",
        heroPunches, heroPunchesLanded, enemyPunches, enemyPunchesLanded, heroShots, heroShotHits,
        enemyShots, enemyShotHits, clashes);
}

}  // namespace ember::game
