#include "content/menu/MenuScreens.hpp"
#include "content/menu/MenuWidgets.hpp"
#include "game/frontend/ButtonController.hpp"

namespace content {

using namespace ember;
using namespace menu_ui;
using game::ButtonController;

// The shop's rows and the unlock dialog are built here.
void BuildShopScreen(World& world, GameObject& root, ButtonController& bc) {
    auto& panel = AddScreen(world, "ShopPanel", &root, {8, 10, 20, 150});
    GameObject& p = panel.gameObject();
    bc.shopPanel = p.Ref();
    AddText(world, "ShopTitle", &p, {340, 18, 600, 64}, "Shop", kTitleSize, TextAlign::Center,
            kGold);
    AddButton(world, "ShopBackButton", &p, {20, 18, 140, 64}, "BACK", kPanelLight,
              Call(bc, &ButtonController::ShopBackButton))
        .labelSize = 26;
    p.SetActive(false);
}

void BindLockedHead(UiButton&, ButtonController&, int) {
    // Opens the unlock dialog once the dialog is part of the scene.
}

}  // namespace content
