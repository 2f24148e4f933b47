/*
 * Fills a world with the game state, the scenes and the fighter templates. RegisterContent runs
 * the two halves in order, and its result is that of the fighter half, since RegisterScenes
 * reports no failure.
 */
#include "content/Content.hpp"

#include "content/LoadingScene.hpp"
#include "content/SpriteDemoScene.hpp"
#include "content/WidgetDemoScene.hpp"
#include "content/ads/AdsTestScene.hpp"
#include "content/fight/FightScene.hpp"
#include "content/fighters/FighterTemplates.hpp"
#include "content/menu/MenuScene.hpp"
#include "game/data/GameState.hpp"

namespace content {

bool RegisterContent(ember::World& world, std::string* error) {
    RegisterScenes(world);
    return RegisterFighters(world, error);
}

bool RegisterFighters(ember::World& world, std::string* error) {
    FighterControllers controllers;
    // Controllers load before any template is registered, so a failed load adds no templates.
    if (!LoadFighterControllers(controllers, error)) return false;
    RegisterFighterTemplates(world, controllers);
    return true;
}

void RegisterScenes(ember::World& world) {
    ember::game::InstallGameState(world);
    RegisterFightScene(world);
    RegisterMenuScene(world);
    // The builder is handed over here, not called.
    world.RegisterScene("WidgetDemo", BuildWidgetDemoScene);
    world.RegisterScene("SpriteDemo", BuildSpriteDemoScene);
    world.RegisterScene(std::string(kLoadingScene), BuildLoadingScene);
    world.RegisterScene(std::string(kAdsTestScene), BuildAdsTestScene);
}

}  // namespace content
