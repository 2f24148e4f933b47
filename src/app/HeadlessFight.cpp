/*
 * Plays one match to its end, or to a frame limit, in a world built for that call alone, and
 * returns the result by value. The match selection and the bot go in before the fight scene loads,
 * and the bot is marked to outlive the load. A loop then steps fixed frames until the fight
 * reports its end. The outcome is copied last, while the world that owns the fight state is still
 * alive.
 */
#include "app/HeadlessFight.hpp"

#include <spdlog/spdlog.h>

#include "content/Content.hpp"
#include "engine/EngineServices.hpp"
#include "engine/core/World.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/HeroAutoplay.hpp"

namespace ember::app {

using namespace ember::game;

FightOutcome RunHeadlessFight(int mode, int hero, int enemy, std::uint64_t seed,
                              const std::filesystem::path& storeDir, long long maxFrames) {
    FightOutcome out;
    World world(seed);
    InstallEngineServices(world, AudioBackendKind::Null);
    world.AddSystem<StoreService>(storeDir.empty() ? Store::OpenInMemory()
                                                   : Store::OpenReadOnly(storeDir / "progress.db"));
    std::string error;
    if (!content::RegisterContent(world, &error)) {
        spdlog::error("cannot start a fight: {}", error);
        // The untouched outcome has over false and zero frames, so a setup failure never counts as
        // a win.
        return out;
    }
    GameState& state = GameState::Of(world);
    const FightState& fight = state.fight;
    state.selection.mode = mode;
    state.selection.chosenHero = hero;
    state.selection.chosenEnemy = enemy;
    state.fight.theHero = PowerRank(hero);
    state.fight.theEnemy = PowerRank(enemy);
    auto& bot = world.CreateObject("DemoBot");
    bot.AddComponent<HeroAutoplay>();
    world.DontDestroyOnLoad(bot.Ref());
    world.LoadScene("FightScene");

    // Negative means the countdown has not been seen to end, since zero could be a real time.
    double goTime = -1;
    constexpr float kFrame = 1.0f / 60.0f;
    while (world.time().frameCount < maxFrames) {
        world.input().BeginFrame();
        world.GetSystem<UiSystem>()->ProcessKeyBindings(world);
        world.Step(kFrame);
        if (goTime < 0 && !fight.gameStart) goTime = world.time().time;
        if (fight.gameOver) {
            out.over = true;
            break;
        }
    }
    out.frames = world.time().frameCount;
    out.gameSeconds = goTime < 0 ? 0 : world.time().time - goTime;
    out.simulatedSeconds = world.time().time;
    out.heroLife = fight.pLife;
    out.enemyLife = fight.eLife;
    // Running out of frames is no win, whatever life is left, and neither is ending with both
    // lives at zero.
    out.heroWon = out.over && fight.pLife > 0;
    out.difficulty = fight._difficulty;
    out.stats = fight.tally;
    return out;
}

}  // namespace ember::app
