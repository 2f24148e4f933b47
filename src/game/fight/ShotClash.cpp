/*
 * Reduces both shot tags to small or big, then lets the difficulty decide which shot is destroyed.
 */
#include "game/fight/ShotClash.hpp"
#include "game/data/GameNames.hpp"

namespace ember::game {

ShotClash ClashDestroys(Difficulty difficulty, std::string_view heroShotTag,
                        std::string_view enemyShotTag) {
    // A tag other than the small one counts as big.
    const bool heroSmall = heroShotTag == tags::kPSub1;
    const bool enemySmall = enemyShotTag == tags::kESub1;
    const bool bigPassesSmallForHero = !heroSmall && enemySmall;   // PSub2 meets ESub1
    const bool bigPassesSmallForEnemy = heroSmall && !enemySmall;  // PSub1 meets ESub2
    // Both flags start false, so a difficulty without a case destroys neither shot.
    ShotClash out;
    switch (difficulty) {
        case Difficulty::Least:
        case Difficulty::Lesser:
            out.enemy = true;
            break;
        case Difficulty::Less:
            // PSub1 against ESub2 destroys the hero shot; the other three pairings destroy the
            // enemy shot.
            out.hero = bigPassesSmallForEnemy;
            out.enemy = !bigPassesSmallForEnemy;
            break;
        case Difficulty::Equal:
            // Equal sizes destroy both shots; PSub2 against ESub1 gives hero false, enemy true.
            out.hero = !bigPassesSmallForHero;
            out.enemy = !bigPassesSmallForEnemy;
            break;
        case Difficulty::Great:
            out.hero = !bigPassesSmallForHero;
            out.enemy = bigPassesSmallForHero;
            break;
        case Difficulty::Greater:
        case Difficulty::Greatest:
            out.hero = true;
            break;
    }
    return out;
}

}  // namespace ember::game
