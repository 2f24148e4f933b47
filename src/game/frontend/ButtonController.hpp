#pragma once

namespace ember::game {

// Menu controller. For now it only carries the process-wide state the menus share with the
// fight; ResetProcessStatics() puts it back to program start.
class ButtonController {
  public:
    static int mode;
    static int chosenHero;
    static int chosenEnemy;
    // Mirrors of saved progress, filled by ReadScalarsIntoMirrors().
    static int savedCoins;
    static int endlessWins;
    static bool soundOn;
    static bool musicOn;

    static void ResetStatics();
};

}  // namespace ember::game
