#include "app/FightSetup.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "content/DisplayNames.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/HeroAutoplay.hpp"

namespace ember::app {

using namespace ember::game;

std::string FightSetup::Prepare(World& world, const std::string& scene) {
    if (!options_.fight && !options_.demo) return scene;
    active_ = true;
    int hero = options_.hero, enemy = options_.enemy, mode = options_.mode;
    if (options_.demo) {  // a random pair, seeded like everything else
        mode = 2;
        hero = world.random().Range(1, kFighterCount + 1);
        enemy = world.random().Range(1, kFighterCount + 1);
    }
    GameState& state = GameState::Of(world);
    state.selection.mode = mode;
    state.selection.chosenHero = hero;
    state.selection.chosenEnemy = enemy;
    // The menu reads the saved progress before any fight; a fight started here must too, or its
    // award would overwrite the saved coins instead of adding to them.
    state.progress.ReadScalarsIntoMirrors();
    state.fight.theHero = PowerRank(hero);
    state.fight.theEnemy = PowerRank(enemy);
    if (options_.autoplay || options_.demo) {
        auto& bot = world.CreateObject("DemoBot");
        bot.AddComponent<HeroAutoplay>();
        world.DontDestroyOnLoad(bot.Ref());
    }
    return "FightScene";
}

void FightSetup::AfterFrame(World& world) {
    if (!active_) return;
    const Time& t = world.time();
    const FightState& fight = GameState::Of(world).fight;
    if (!running_ && !fight.gameStart) {
        running_ = true;
        goTime_ = t.time;
    }
    if (running_ && !over_ && fight.gameOver) {
        over_ = true;
        overTime_ = t.time;
        overRealTime_ = t.unscaledTime;
        heroLife_ = fight.pLife;
        enemyLife_ = fight.eLife;
    }
    // Headless runs stop once the result is out; a window stays open for the player.
    if (over_ && options_.headless && t.unscaledTime - overRealTime_ >= 1.0) finished_ = true;
}

void FightSetup::Report(const World& world) const {
    if (!active_) return;
    const GameState& state = GameState::Of(world);
    const FightTally& s = state.fight.tally;
    const int heroIndex = state.selection.chosenHero, enemyIndex = state.selection.chosenEnemy;
    auto name = [&](bool enemySide) {
        std::string n = content::SideName(heroIndex, enemyIndex, enemySide);
        return n.empty() ? std::string("?") : n;
    };
    // A blow past zero still reads 0: the lives are shown as the life bars show them.
    auto shown = [](float life) { return std::max(life, 0.0f); };
    if (!over_) {
        fmt::print("fight {} vs {}: not over (hero life {:.1f}, enemy life {:.1f})\n", name(false),
                   name(true), shown(state.fight.pLife), shown(state.fight.eLife));
        return;
    }
    const char* winner = heroLife_ <= 0 ? "enemy" : "hero";
    fmt::print(
        "winner: {} ({} vs {})\nhero life: {:.1f}\nenemy life: {:.1f}\nlength: {:.2f} s of game "
        "time\npunches: hero {} enemy {}\nshots: hero {} enemy {}\nclashes: {}\n",
        winner, name(false), name(true), shown(heroLife_), shown(enemyLife_), overTime_ - goTime_,
        s.heroPunches, s.enemyPunches, s.heroShots, s.enemyShots, s.clashes);
}

}  // namespace ember::app
