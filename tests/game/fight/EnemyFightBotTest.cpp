#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "content/Content.hpp"
#include "engine/EngineServices.hpp"
#include "engine/store/StoreService.hpp"
#include "game/FightFixture.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/HeroAutoplay.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Outcome {
    float heroLife = 0, enemyLife = 0;
    long long frames = 0;
    FightTally stats;
    std::string Describe() const {
        return fmt::format("hero {} enemy {} after {} frames; {}", heroLife, enemyLife, frames,
                           stats.Summary());
    }
    bool operator==(const Outcome&) const = default;
};

// One fight of the demo bot against the enemy's AI in `world`, until one side has lost or the
// time is up. The bot plays the hero only through the director's on-screen controls.
Outcome PlayBotFight(World& world, int hero, int enemy, float maxSeconds) {
    GameState& game = GameState::Of(world);
    const FightState& fight = game.fight;
    auto& bot = world.CreateObject("DemoBot");
    bot.AddComponent<HeroAutoplay>();
    world.DontDestroyOnLoad(bot.Ref());
    game.selection.mode = 2;
    game.selection.chosenHero = hero;
    game.selection.chosenEnemy = enemy;
    game.fight.theHero = PowerRank(hero);
    game.fight.theEnemy = PowerRank(enemy);
    EXPECT_TRUE(world.LoadScene("FightScene"));
    const int limit = static_cast<int>(maxSeconds / kFrame);
    Outcome out;
    for (int i = 0; i < limit && !fight.gameOver; ++i) {
        world.input().BeginFrame();
        world.Step(kFrame);
        ++out.frames;
    }
    out.heroLife = fight.pLife;
    out.enemyLife = fight.eLife;
    out.stats = fight.tally;
    return out;
}

// A fresh program: its own world with every service, the content and a private store.
Outcome PlayInFreshWorld(std::uint64_t seed, int hero, int enemy, float maxSeconds) {
    const auto store =
        std::filesystem::temp_directory_path() / fmt::format("ember-bot-{}-{}", ::getpid(), seed);
    std::filesystem::remove_all(store);
    Outcome out;
    {
        World world(seed);
        InstallEngineServices(world, AudioBackendKind::Null);
        world.AddSystem<StoreService>(Store::Open(store / "progress.db"));
        std::string error;
        EXPECT_TRUE(content::RegisterContent(world, &error)) << error;
        out = PlayBotFight(world, hero, enemy, maxSeconds);
    }
    std::filesystem::remove_all(store);
    return out;
}

class EnemyFightBot : public FightFixture {};

}  // namespace

// The bot fights a whole match through the controls: it punches, fires, and one side wins.
TEST_F(EnemyFightBot, BotAndEnemyFightToAFinish) {
    const Outcome o = PlayBotFight(world, 12, 12, 150);
    SCOPED_TRACE(o.Describe());
    EXPECT_TRUE(fight.gameOver) << "no winner within the time limit";
    EXPECT_TRUE(o.heroLife <= 0 || o.enemyLife <= 0);
    EXPECT_GT(o.stats.heroPunches, 0);
    EXPECT_GT(o.stats.heroPunchesLanded, 0);
    EXPECT_GT(o.stats.enemyPunches, 0);
    EXPECT_GT(o.stats.heroShots, 0);
    EXPECT_GT(o.stats.enemyShots, 0);
    EXPECT_LE(o.stats.heroShotHits, o.stats.heroShots);
    EXPECT_LE(o.stats.enemyShotHits, o.stats.enemyShots);
    EXPECT_LE(o.stats.heroPunchesLanded, o.stats.heroPunches);
    EXPECT_GE(fight.eEnergy, 0) << "the enemy never spends energy it does not have";
}

// Same seed, same fight; another seed, another fight.
TEST_F(EnemyFightBot, FightsAreDeterministicPerSeed) {
    const Outcome a = PlayInFreshWorld(11, 20, 15, 25);
    const Outcome b = PlayInFreshWorld(11, 20, 15, 25);
    const Outcome c = PlayInFreshWorld(12, 20, 15, 25);
    SCOPED_TRACE(a.Describe() + "\n" + b.Describe() + "\n" + c.Describe());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
}
