/*
 * Formats one fight's counters as a report line; fmt fills the placeholders by position, so the
 * arguments must keep their order.
 */
#include "game/fight/FightTally.hpp"

#include <fmt/format.h>

namespace ember::game {

std::string FightTally::Summary() const {
    return fmt::format(
        "punches: hero {} ({} landed), enemy {} ({} landed); shots: hero {} ({} hit), enemy {} "
        "({} hit); clashes {}",
        heroPunches, heroPunchesLanded, enemyPunches, enemyPunchesLanded, heroShots, heroShotHits,
        enemyShots, enemyShotHits, clashes);
}

}  // namespace ember::game
