/*
 * Builds a small menu with a title, the coin balance and a fight button. Saved values are loaded
 * before any widget is made, because the coin text is formatted from them once. The banner is
 * requested on entry and destroyed on the way to the fight.
 */
#include "content/menu/PlainMenuScene.hpp"

#include <fmt/format.h>

#include "content/ads/AdsSetup.hpp"
#include "content/art/CoinPainter.hpp"
#include "content/fight/FightWidgets.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ads/AdsManage.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/frontend/ButtonController.hpp"

namespace content {

using namespace ember;
using namespace fight_ui;

namespace {

// Looks the manager up by tag on each call and returns null if the object or its component is
// absent, so callers test the result.
game::AdsManage* Ads(World& world) {
    GameObject* o = world.FindWithTag("AdManage");
    return o ? o->GetComponent<game::AdsManage>() : nullptr;
}

}  // namespace

void BuildPlainMenuScene(World& world) {
    EnsureAdManage(world);
    world.FlushAwake();
    // Must run before the coin label below, which copies savedCoins into its text and does not
    // follow later changes.
    if (auto* store = world.GetSystem<StoreService>()) game::ReadScalarsIntoMirrors(store->store());
    if (game::AdsManage* ads = Ads(world)) ads->RequestBanner();

    auto& back = AddWidget<UiImage>(world, "MenuBackdrop", Canvas::Bounds(), nullptr);
    back.color = {22, 16, 26, 255};
    GameObject& b = back.gameObject();
    AddText(world, "Title", &b, {0, 110, Canvas::kWidth, 120}, "EMBER DUEL", 110, TextAlign::Center,
            {255, 212, 96, 255});

    auto& coin = AddWidget<UiImage>(world, "CoinIcon", {1040, 28, 56, 56}, &b);
    coin.image = PaintCoin(56);
    coin.raycastTarget = false;
    AddText(world, "CoinText", &b, {1104, 28, 160, 56},
            fmt::format("x {}", game::ButtonController::savedCoins), 36, TextAlign::Left);

    auto& fight = AddWidget<UiButton>(world, "FightButton", {460, 330, 360, 130}, &b);
    fight.label = "FIGHT";
    fight.labelSize = 60;
    fight.SetBaseColor({196, 64, 40, 255});
    fight.cornerRadius = 28;
    fight.BindKey(Key::Enter);
    fight.BindPadButton(GamepadButton::South);
    // Looks up the ads manager again on release instead of keeping a pointer from build time. The
    // world is captured by reference, so it must outlive the button.
    fight.onRelease = [&world] {
        if (game::AdsManage* ads = Ads(world)) ads->DestroyBanner();
        world.LoadSceneAsync("FightScene");
    };
}

void RegisterPlainMenuScene(World& world) {
    // The same name as kMenuScene, so loading by name does not tell the two menus apart.
    world.RegisterScene("MenuScene", BuildPlainMenuScene);
}

}  // namespace content
