#include "content/menu/MenuScreens.hpp"
#include "content/menu/MenuWidgets.hpp"
#include "game/frontend/ButtonController.hpp"

namespace content {

using namespace ember;
using namespace menu_ui;
using game::ButtonController;

// The map's stages are laid out here.
void BuildStoryMap(World& world, GameObject& root, ButtonController& bc) {
    auto& panel = AddScreen(world, "MapScreen", &root, {8, 10, 20, 150});
    GameObject& p = panel.gameObject();
    bc.mapScreen = p.Ref();
    AddText(world, "MapTitle", &p, {340, 18, 600, 64}, "Story", kTitleSize, TextAlign::Center,
            kGold);
    AddButton(world, "MapBackButton", &p, {20, 18, 140, 64}, "BACK", kPanelLight,
              Call(bc, &ButtonController::MapBackButton))
        .labelSize = 26;
    p.SetActive(false);
}

}  // namespace content
