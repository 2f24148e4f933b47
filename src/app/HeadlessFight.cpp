#include "app/HeadlessFight.hpp"

#include <spdlog/spdlog.h>

#include "content/Content.hpp"
#include "engine/EngineServices.hpp"
#include "engine/core/World.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/ProcessStatics.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/HeroAutoplay.hpp"
#include "game/fight/Player.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

namespace ember::app {

using namespace ember::game;

FightOutcome RunHeadlessFight(int mode, int hero, int enemy, std::uint64_t seed,
                              const std::filesystem::path& storeDir, long long maxFrames) {
    ResetProcessStatics();
    FightStats::Reset();
    FightOutcome out;
    World world(seed);
    InstallEngineServices(world, AudioBackendKind::Null);
    world.AddSystem<StoreService>(Store::Open(storeDir / "progress.db"));
    std::string error;
    if (!content::RegisterContent(world, &error)) {
        spdlog::error("cannot start a fight: {}", error);
        return out;
    }
    ButtonController::mode = mode;
    ButtonController::chosenHero = hero;
    ButtonController::chosenEnemy = enemy;
    GameManager::theHero = PowerRank(hero);
    GameManager::theEnemy = PowerRank(enemy);
    auto& bot = world.CreateObject("DemoBot");
    bot.AddComponent<HeroAutoplay>();
    world.DontDestroyOnLoad(bot.Ref());
    world.LoadScene("FightScene");

    double goTime = -1;
    constexpr float kFrame = 1.0f / 60.0f;
    while (world.time().frameCount < maxFrames) {
        world.input().BeginFrame();
        world.GetSystem<UiSystem>()->ProcessKeyBindings(world);
        world.Step(kFrame);
        if (goTime < 0 && !GameManager::gameStart) goTime = world.time().time;
        if (GameManager::gameOver) {
            out.over = true;
            break;
        }
    }
    out.frames = world.time().frameCount;
    out.gameSeconds = goTime < 0 ? 0 : world.time().time - goTime;
    out.simulatedSeconds = world.time().time;
    out.heroLife = Player::pLife;
    out.enemyLife = Enemy::eLife;
    out.heroWon = out.over && Player::pLife > 0;
    out.difficulty = GameManager::_difficulty;
    out.stats = FightStats::Get();
    return out;
}

}  // namespace ember::app
