#include <gtest/gtest.h>

#include <string>

#include "engine/audio/LogCapture.hpp"
#include "game/FightFixture.hpp"
#include "game/fight/Player.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

// True when some log line carries exactly this message.
bool Logged(const LogCapture& log, const std::string& message) {
    for (std::string line : log.Lines()) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.size() >= message.size() + 2 &&
            line.compare(line.size() - message.size() - 2, std::string::npos, "] " + message) == 0)
            return true;
    }
    return false;
}

class PlayerSetUp : public FightFixture {};

}  // namespace

// d = theHero - theEnemy picks the row; fighter indices map to power ranks first (fighter 1 is
// rank 11, fighters 2..5 rank 10).
TEST_F(PlayerSetUp, HeroCreationTakesItsDifficultyRowFromThePowerRanks) {
    struct Row {
        int hero, enemy;  // fighter indices
        Difficulty difficulty;
        const char* logName;
        float punch, sub1, sub2;
        int coins;
    };
    const Row rows[] = {
        {47, 1, Difficulty::Least, "h3", 2, 40, 65, 1},          // 47 - 11 = 36
        {14, 11, Difficulty::Least, "h3", 2, 40, 65, 1},         // exactly 3
        {13, 11, Difficulty::Lesser, "h2", 1.5f, 35, 55, 2},     // 2
        {1, 2, Difficulty::Less, "h1", 1, 25, 45, 3},            // 11 - 10 = 1
        {12, 12, Difficulty::Equal, "equal", 1, 25, 45, 4},      // 0
        {2, 1, Difficulty::Great, "e1", 0.5f, 15, 25, 7},        // 10 - 11 = -1
        {11, 13, Difficulty::Greater, "e2", 0.5f, 15, 25, 10},   // -2
        {11, 14, Difficulty::Greatest, "e3", 0.5f, 15, 25, 12},  // exactly -3
        {1, 47, Difficulty::Greatest, "e3", 0.5f, 15, 25, 12},   // -36
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("hero " + std::to_string(r.hero) + " vs enemy " + std::to_string(r.enemy));
        // Values no row has, so every field must be written by this creation.
        GameManager::_difficulty =
            r.difficulty == Difficulty::Equal ? Difficulty::Least : Difficulty::Equal;
        Player::pPunchStrength = Player::pSub1HitStrength = Player::pSub2HitStrength = -1;
        Player::coinAward = -1;
        LogCapture log;
        StartFight(2, r.hero, r.enemy);
        ASSERT_NE(Hero(), nullptr);
        EXPECT_EQ(GameManager::_difficulty, r.difficulty);
        EXPECT_FLOAT_EQ(Player::pPunchStrength, r.punch);
        EXPECT_FLOAT_EQ(Player::pSub1HitStrength, r.sub1);
        EXPECT_FLOAT_EQ(Player::pSub2HitStrength, r.sub2);
        EXPECT_EQ(Player::coinAward, r.coins);
        EXPECT_TRUE(Logged(log, r.logName)) << "the row's name is logged";
        const std::string pair = "The Hero: " + std::to_string(GameManager::theHero) +
                                 " - The Enemy: " + std::to_string(GameManager::theEnemy) +
                                 " chosenHero: " + std::to_string(r.hero) +
                                 " - chosenEnemy: " + std::to_string(r.enemy);
        EXPECT_TRUE(Logged(log, pair)) << pair;
    }
}

// Whatever the last fight left behind, a new hero starts from the same values; only the
// teleport cooldown's number is left stale (its flag is cleared, so it is never read).
TEST_F(PlayerSetUp, HeroCreationResetsTheHeroSideOfTheSharedState) {
    Player::horizontalInput = 1;
    Player::lockMove = true;
    Player::pFacingRight = false;
    Player::_pState = Character::State::Flyback;
    Player::energy = 3;
    Player::pLife = -4;
    Player::playerFlybackOver = false;
    Player::playerDown = true;
    Player::thePSub = 2;
    Player::doTeleportCDown = true;
    Player::teleportCoolDown = 7.5f;
    Player::chargeHold = true;
    Player::blockHold = true;
    Player::pProjHitStrength = 55;

    StartFight(2, 5, 12);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Player::horizontalInput, 0);
    EXPECT_FALSE(Player::lockMove);
    EXPECT_TRUE(Player::pFacingRight);
    EXPECT_EQ(Player::_pState, Character::State::Idle);
    EXPECT_EQ(Player::energy, 100);
    EXPECT_EQ(Player::pLife, 100);
    EXPECT_TRUE(Player::playerFlybackOver);
    EXPECT_FALSE(Player::playerDown);
    EXPECT_EQ(Player::thePSub, 1);
    EXPECT_FALSE(Player::doTeleportCDown);
    EXPECT_FALSE(Player::chargeHold);
    EXPECT_FALSE(Player::blockHold);
    EXPECT_EQ(Player::teleportCoolDown, 7.5f);
    EXPECT_EQ(Player::pProjHitStrength, 55);
    EXPECT_EQ(Hero()->moveSpeed, 5);
}

// Both fighters are created in one step, so each finds the other when it sets itself up.
TEST_F(PlayerSetUp, HeroFindsTheEnemyAndBothPunchPointsAtCreation) {
    StartFight(2, 5, 12);
    Player* hero = Hero();
    ASSERT_NE(hero, nullptr);
    GameObject* enemy = world.FindWithTag("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(hero->enemyFound);
    EXPECT_EQ(hero->enemy.Get(), enemy);
    EXPECT_EQ(hero->punchPoint.Get(), &enemy->transform().Child(1)->Owner());
    EXPECT_EQ(hero->pPunchPos.Get(), &hero->gameObject().transform().Child(1)->Owner());
    EXPECT_EQ(hero->gameManager.Get(), world.FindWithTag("GameManage"));
}
