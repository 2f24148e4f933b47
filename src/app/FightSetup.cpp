#include "app/FightSetup.hpp"

#include <iostream>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/data/Roster.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/FightStats.hpp"
#include "game/fight/HeroAutoplay.hpp"
#include "game/fight/Player.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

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
    ButtonController::mode = mode;
    ButtonController::chosenHero = hero;
    ButtonController::chosenEnemy = enemy;
    GameManager::theHero = PowerRank(hero);
    GameManager::theEnemy = PowerRank(enemy);
    if (options_.autoplay || options_.demo) {
        auto& bot = world.CreateObject("DemoBot");
        bot.AddComponent<HeroAutoplay>();
        world.DontDestroyOnLoad(bot.Ref());
    }
    FightStats::Reset();
    return "FightScene";
}

void FightSetup::AfterFrame(World& world) {
    if (!active_) return;
    const Time& t = world.time();
    if (!running_ && !GameManager::gameStart) {
        running_ = true;
        goTime_ = t.time;
    }
    if (running_ && !over_ && GameManager::gameOver) {
        over_ = true;
        overTime_ = t.time;
        overRealTime_ = t.unscaledTime;
        heroLife_ = Player::pLife;
        enemyLife_ = Enemy::eLife;
    }
    // Headless runs stop once the result is out; a window stays open for the player.
    if (over_ && options_.headless && t.unscaledTime - overRealTime_ >= 1.0) finished_ = true;
}

void FightSetup::Report(const World&) const {
    if (!active_) return;
    const FightStats& s = FightStats::Get();
    const FighterRow* hero = FindFighter(ButtonController::chosenHero);
    const FighterRow* enemy = FindFighter(ButtonController::chosenEnemy);
    std::string heroName = hero ? std::string(hero->resourceName) : "?";
    std::string enemyName = enemy ? std::string(enemy->resourceName) : "?";
    if (!over_) {
        std::cout << fmt::format("fight {} vs {}: not over (hero life {:.1f}, enemy life {:.1f})\n",
                                 heroName, enemyName, Player::pLife, Enemy::eLife);
        return;
    }
    const char* winner = heroLife_ <= 0 ? "enemy" : "hero";
    std::cout << fmt::format(
        "winner: {} ({} vs {})\nhero life: {:.1f}\nenemy life: {:.1f}\nlength: {:.2f} s of game "
        "time\npunches: hero {} enemy {}\nshots: hero {} enemy {}\nclashes: {}\n",
        winner, heroName, enemyName, heroLife_, enemyLife_, overTime_ - goTime_, s.heroPunches,
        s.enemyPunches, s.heroShots, s.enemyShots, s.clashes);
}

}  // namespace ember::app
