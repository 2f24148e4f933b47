#include "content/Content.hpp"

#include "content/SpriteDemoScene.hpp"
#include "content/WidgetDemoScene.hpp"
#include "content/fight/FightScene.hpp"
#include "content/fighters/FighterTemplates.hpp"

namespace content {

bool RegisterContent(ember::World& world, std::string* error) {
    FighterControllers controllers;
    if (!LoadFighterControllers(controllers, error)) return false;
    RegisterFighterTemplates(world, controllers);
    RegisterFightScene(world);
    world.RegisterScene("WidgetDemo", BuildWidgetDemoScene);
    world.RegisterScene("SpriteDemo", BuildSpriteDemoScene);
    // The loading scene opens the menu once the menu exists; until then it is an empty stage.
    world.RegisterScene(kFirstScene, [](ember::World&) {});
    return true;
}

}  // namespace content
