#include "game/frontend/ButtonController.hpp"

namespace ember::game {

namespace {
// Program-start values, shared by the definitions and ResetStatics() so they cannot drift apart.
constexpr int kStartMode = 3;
constexpr int kStartHero = 2;
constexpr int kStartEnemy = 1;
constexpr int kStartCoins = 0;
constexpr int kStartWins = 0;
constexpr bool kStartSound = true;
constexpr bool kStartMusic = true;
}  // namespace

int ButtonController::mode = kStartMode;
int ButtonController::chosenHero = kStartHero;
int ButtonController::chosenEnemy = kStartEnemy;
int ButtonController::savedCoins = kStartCoins;
int ButtonController::endlessWins = kStartWins;
bool ButtonController::soundOn = kStartSound;
bool ButtonController::musicOn = kStartMusic;

void ButtonController::ResetStatics() {
    mode = kStartMode;
    chosenHero = kStartHero;
    chosenEnemy = kStartEnemy;
    savedCoins = kStartCoins;
    endlessWins = kStartWins;
    soundOn = kStartSound;
    musicOn = kStartMusic;
}

}  // namespace ember::game
