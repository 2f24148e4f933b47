#pragma once

namespace ember::game {

// What the menu chose for the next or current match. Lives for the whole run of the program
// and survives every scene change; the initializers are the program-start values.
struct MatchSelection {
    int mode = 3;         // 1 story, 2 versus, 3 endless; 4 while the shop is open
    int chosenHero = 2;   // fighter index of the hero
    int chosenEnemy = 1;  // fighter index of the enemy
};

}  // namespace ember::game
