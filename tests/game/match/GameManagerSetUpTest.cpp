/*
 * Checks how GameManager sets up a match: which backdrop pair it shows and which fighters it
 * creates. StartFight takes a mode, a hero and an enemy, with mode 1 for story, 2 for versus and 3
 * for endless, and the tests then read the outcome from Director(), fight and selection. Two tests
 * go on to call InstantiateCharacters directly, which repeats the creation of the fighters within
 * the same fight.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/audio/LogCapture.hpp"
#include "engine/core/GameObject.hpp"
#include "game/FightFixture.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

// The root of an enemy made from the real template: "E" and the fighter's resource name.
std::string EnemyObjectName(int index) {
    return fmt::format("E{}", FindFighter(index)->resourceName);
}

// Holds the global spdlog level at warn for its lifetime. The destructor sets info outright
// instead of the level found at the start, so nested use would end the quiet early.
struct QuietLog {
    QuietLog() { spdlog::set_level(spdlog::level::warn); }
    ~QuietLog() { spdlog::set_level(spdlog::level::info); }
};

class MatchSetUp : public FightFixture {
  protected:
    // Which backdrop pair is shown: 0 for none, -1 when more than one or a half pair.
    int ShownBackdrop() {
        GameManager* gm = Director();
        const ObjectRef backgrounds[] = {gm->background1, gm->background2, gm->background3,
                                         gm->background4};
        const ObjectRef grounds[] = {gm->ground1, gm->ground2, gm->ground3, gm->ground4};
        int shown = 0;
        for (int k = 0; k < 4; ++k) {
            const bool b = backgrounds[k]->ActiveSelf(), g = grounds[k]->ActiveSelf();
            if (b != g) return -1;
            // A second active pair turns the result into -1, and since -1 is nonzero it stays so
            // for further pairs: with pairs 2 and 4 active, shown goes 0, 2, -1.
            if (b) shown = shown ? -1 : k + 1;
        }
        return shown;
    }
    // Stand-ins for the fighter templates, named after their resource path: cheap to create in
    // bulk, and the created object tells which resource was used.
    void UseStandInTemplates() {
        for (int i = 1; i <= kFighterCount; ++i)
            for (const std::string& path : {HeroResource(i), EnemyResource(i)}) {
                auto p = std::make_shared<Prefab>();
                p->name = path;
                // The path is captured by value because the prefab outlives this loop, whose path
                // strings are temporaries.
                p->build = [path](World& w) { return w.CreateObject(path).Ref(); };
                world.RegisterResource(path, p);
            }
    }
};

}  // namespace

TEST_F(MatchSetUp, StoryShowsTheBackdropOfTheStageOthersDrawOne) {
    struct Row {
        int mode, enemy, backdrop;
    };
    // The story rows fit (enemy - 1) % 4 + 1: enemy 12 gives 11 % 4 + 1 = 4 and enemy 46 gives 45
    // % 4 + 1 = 2. Mode 4 expects no pair at all.
    const Row rows[] = {{1, 1, 1},  {1, 2, 2},  {1, 3, 3},  {1, 4, 4}, {1, 5, 1},
                        {1, 12, 4}, {1, 46, 2}, {1, 47, 3}, {4, 5, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE("mode " + std::to_string(r.mode) + " enemy " + std::to_string(r.enemy));
        StartFight(r.mode, 2, r.enemy);
        EXPECT_EQ(ShownBackdrop(), r.backdrop);
        EXPECT_EQ(Director()->backgroundNum, 1) << "the story leaves the drawn number alone";
    }
}

TEST_F(MatchSetUp, VersusAndEndlessDrawEachBackdropAndRememberIt) {
    for (int mode : {2, 3}) {
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " seed " + std::to_string(seed));
            // The seed has to be set before StartFight, since the backdrop is drawn during set-up.
            world.random().Seed(seed);
            StartFight(mode, 2, 7);
            const int shown = ShownBackdrop();
            EXPECT_EQ(shown, Director()->backgroundNum);
            seen.insert(shown);
        }
        // Comparing whole sets also rejects 0 and -1, so no seed may leave the stage bare or show
        // a mixed pair.
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4})) << "mode " << mode;
    }
}

TEST_F(MatchSetUp, VersusCreatesExactlyTheChosenPairAndRecomputesTheEnemyRank) {
    LogCapture log;
    StartFight(2, 5, 30);
    // Cleared so that the 30 checked below can only come from the direct call, not from
    // StartFight.
    fight.theEnemy = 0;
    Director()->InstantiateCharacters(5, 30);
    EXPECT_EQ(fight.theEnemy, 30);
    EXPECT_EQ(selection.chosenEnemy, 30);
    // One line comes from StartFight's own creation and one from the direct call, so the capture
    // must begin before both.
    EXPECT_EQ(log.CountContaining("I vars: 5-30"), 2);
    GameObject* enemy = Director()->createdEnemy.Get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->name, EnemyObjectName(30));
    EXPECT_EQ(enemy->tag, "Enemy");
    ASSERT_NE(Director()->createdHero.Get(), nullptr);
    EXPECT_EQ(Director()->createdHero->tag, "Player");
}

TEST_F(MatchSetUp, IndicesOutsideTheRosterCreateNoFighterOfThatSide) {
    // 0 and 48 lie just outside the roster at either end; the enemy number is still stored as
    // chosen.
    StartFight(2, 0, 48);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(selection.chosenEnemy, 48);
}

// Endless draws ignore the enemy passed in; the first four opponents of a visit differ from
// each other, later ones avoid only the first three.
TEST_F(MatchSetUp, EndlessMemoryKeepsTheFirstFourOpponentsApart) {
    StartFight(3, 5, 5);
    GameManager* gm = Director();
    const int first = selection.chosenEnemy;
    EXPECT_EQ(gm->firstRand, first);
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 46);
    ASSERT_NE(gm->createdEnemy.Get(), nullptr);
    EXPECT_EQ(gm->createdEnemy->name, EnemyObjectName(first));

    // This must follow the check against EnemyObjectName above: from here on a created enemy is
    // named after its resource path.
    UseStandInTemplates();
    QuietLog quiet;  // 1500 creations, each logging its pair
    int fifthRepeatsFourth = 0;
    std::set<int> drawn;
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Zero marks a slot as empty, so clearing all four begins a new visit.
        gm->firstRand = gm->secondRand = gm->thirdRand = gm->fourthRand = 0;
        int e[5];
        for (int k = 0; k < 5; ++k) {
            // The old pair goes first, because the call below points createdHero and createdEnemy
            // at the new one.
            world.Destroy(gm->createdHero);
            world.Destroy(gm->createdEnemy);
            gm->InstantiateCharacters(selection.chosenHero, 5);
            e[k] = selection.chosenEnemy;
            ASSERT_GE(e[k], 1);
            ASSERT_LE(e[k], 46) << "fighter 47 is never an endless opponent";
            ASSERT_NE(gm->createdEnemy.Get(), nullptr);
            EXPECT_EQ(gm->createdEnemy->name, EnemyResource(e[k]));
            EXPECT_EQ(fight.theEnemy, PowerRank(e[k]));
            drawn.insert(e[k]);
        }
        EXPECT_EQ(gm->fourthRand, e[4]) << "each later draw is stored in the fourth slot";
        EXPECT_NE(e[1], e[0]);
        EXPECT_TRUE(e[2] != e[0] && e[2] != e[1]);
        EXPECT_TRUE(e[3] != e[0] && e[3] != e[1] && e[3] != e[2]);
        // The fourth opponent is left out on purpose: after 7, 12, 30 and 9, the fifth may be 9
        // again but not 7, 12 or 30.
        EXPECT_TRUE(e[4] != e[0] && e[4] != e[1] && e[4] != e[2]);
        fifthRepeatsFourth += e[4] == e[3] ? 1 : 0;
        Step();
    }
    // With three of 46 opponents barred, even draws would repeat the fourth about once in 43
    // trials, or some seven times in 300.
    EXPECT_GT(fifthRepeatsFourth, 0) << "the fifth draw may repeat the fourth";
    EXPECT_EQ(drawn.size(), 46u) << "every opponent but 47 can be drawn";
}
