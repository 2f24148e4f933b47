#include <gtest/gtest.h>

#include <string>

#include "engine/audio/LogCapture.hpp"
#include "game/FightFixture.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/Player.hpp"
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
        fight._difficulty =
            r.difficulty == Difficulty::Equal ? Difficulty::Least : Difficulty::Equal;
        fight.pPunchStrength = fight.pSub1HitStrength = fight.pSub2HitStrength = -1;
        fight.coinAward = -1;
        LogCapture log;
        StartFight(2, r.hero, r.enemy);
        ASSERT_NE(Hero(), nullptr);
        EXPECT_EQ(fight._difficulty, r.difficulty);
        EXPECT_FLOAT_EQ(fight.pPunchStrength, r.punch);
        EXPECT_FLOAT_EQ(fight.pSub1HitStrength, r.sub1);
        EXPECT_FLOAT_EQ(fight.pSub2HitStrength, r.sub2);
        EXPECT_EQ(fight.coinAward, r.coins);
        EXPECT_TRUE(Logged(log, r.logName)) << "the row's name is logged";
        const std::string pair = "The Hero: " + std::to_string(fight.theHero) +
                                 " - The Enemy: " + std::to_string(fight.theEnemy) +
                                 " chosenHero: " + std::to_string(r.hero) +
                                 " - chosenEnemy: " + std::to_string(r.enemy);
        EXPECT_TRUE(Logged(log, pair)) << pair;
    }
}

// Whatever the last fight left behind, a new hero (here made by a restart) starts from the same
// values; only the teleport cooldown's number is left stale (its flag is cleared, so it is never
// read). A new fight scene starts the whole fight state from its program-start values.
TEST_F(PlayerSetUp, HeroCreationResetsTheHeroSideOfTheSharedState) {
    StartFight(2, 5, 12);
    fight.horizontalInput = 1;
    fight.lockMove = true;
    fight.pFacingRight = false;
    fight._pState = Character::State::Flyback;
    fight.energy = 3;
    fight.pLife = -4;
    fight.playerFlybackOver = false;
    fight.playerDown = true;
    fight.thePSub = 2;
    fight.doTeleportCDown = true;
    fight.teleportCoolDown = 7.5f;
    fight.chargeHold = true;
    fight.blockHold = true;
    fight.pProjHitStrength = 55;

    Director()->PauseRestartButton();
    Step(2);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(fight.horizontalInput, 0);
    EXPECT_FALSE(fight.lockMove);
    EXPECT_TRUE(fight.pFacingRight);
    EXPECT_EQ(fight._pState, Character::State::Idle);
    EXPECT_EQ(fight.energy, 100);
    EXPECT_EQ(fight.pLife, 100);
    EXPECT_TRUE(fight.playerFlybackOver);
    EXPECT_FALSE(fight.playerDown);
    EXPECT_EQ(fight.thePSub, 1);
    EXPECT_FALSE(fight.doTeleportCDown);
    EXPECT_FALSE(fight.chargeHold);
    EXPECT_FALSE(fight.blockHold);
    EXPECT_EQ(fight.teleportCoolDown, 7.5f);
    EXPECT_EQ(fight.pProjHitStrength, 55);
    EXPECT_EQ(Hero()->moveSpeed, 5);

    fight.eProjHitStrength = 9;
    StartFight(2, 5, 12);
    EXPECT_EQ(fight.teleportCoolDown, 0);
    EXPECT_EQ(fight.pProjHitStrength, 0);
    EXPECT_EQ(fight.eProjHitStrength, 0);
    EXPECT_EQ(fight.theHero, PowerRank(5)) << "the ranks the fight button chose are kept";
    EXPECT_EQ(fight.theEnemy, PowerRank(12));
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
