#include "game/match/GameManager.hpp"

namespace ember::game {

// Program-start values of the match flags.
GameManager::Difficulty GameManager::_difficulty = Difficulty::Greater;
int GameManager::theHero = 1;
int GameManager::theEnemy = 1;
bool GameManager::gameOver = false;
bool GameManager::firstGameOver = true;
bool GameManager::gamePaused = false;
bool GameManager::pShooting = false;
bool GameManager::gameStart = true;
bool GameManager::gameStarted = true;
bool GameManager::mapWin = false;

void GameManager::ResetStatics() {
    _difficulty = Difficulty::Greater;
    theHero = 1;
    theEnemy = 1;
    gameOver = false;
    firstGameOver = true;
    gamePaused = false;
    pShooting = false;
    gameStart = true;
    gameStarted = true;
    mapWin = false;
}

}  // namespace ember::game
