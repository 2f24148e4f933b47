// Not part of the normal run: writes screenshots of the shop, the unlock dialog, the story map
// and the rate popup for a person to look at, at 16:9 and at a phone's 19.5:9.
//   EMBER_SHOT_DIR=/tmp/shots ember_tests --gtest_also_run_disabled_tests
//       --gtest_filter='ShopMapScreenshots.*'
#include <filesystem>
#include <memory>
#include <string>

#include "MenuFixture.hpp"
#include "content/menu/RatePopupLook.hpp"
#include "engine/render/SdlRenderer.hpp"
#include "engine/services/RatePopupService.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"
#include "support/ScreenshotDir.hpp"

using namespace ember;

namespace {

class ShopMapScreenshots : public MenuFixture {
  protected:
    // Both window shapes; the canvas is letterboxed into the wide one.
    void Shoot(const std::string& name) {
        // Both sizes are drawn from the same world with no step in between, so the two pictures
        // show the same moment. 1560 by 720 is 19.5:9, though the tag says 19x9. A failed
        // ASSERT_TRUE returns from Shoot alone, and the calling test goes on to its next picture.
        for (auto [w, h, tag] : {std::tuple{1280, 720, "16x9"}, std::tuple{1560, 720, "19x9"}}) {
            SdlRendererOptions o;
            o.software = true;
            o.width = w;
            o.height = h;
            auto renderer = SdlRenderer::Create(o);
            ASSERT_TRUE(renderer);
            renderer->Render(world);
            EXPECT_TRUE(renderer->SaveScreenshot(outDir / (name + "-" + tag + ".png")));
        }
    }
    // Steps once after moving the view, so that the next Shoot draws a world that has run a frame
    // at the new position.
    void Scroll(const char* view, float position) {
        Object(view).GetComponent<UiScrollView>()->SetNormalizedPosition(position);
        Step();
    }
    // Writes the balance to the store, not to the running game's progress, so call it before
    // OpenMenu.
    void Give(int coins) {
        SavedStore().SetInt(game::kCoinsKey, coins);
        SavedStore().Save();
    }
    const std::filesystem::path outDir = ember::test::PrepareScreenshotDir();
};

}  // namespace

TEST_F(ShopMapScreenshots, DISABLED_ShopAndUnlockDialog) {
    // 250 coins pay for the 200 and 30 coin fighters below but not for the 2000 coin one, so one
    // balance brings up both kinds of dialog.
    Give(250);
    SavedStore().SetInt("B3", 3);
    SavedStore().SetInt("B9", 9);
    OpenMenu();
    Tap("ShopButton");
    Shoot("shop");
    Scroll("ShopScroll", 0.4f);
    Shoot("shop-scrolled");
    Tap("voskarBuyBtn");  // 200 of 250
    Shoot("dialog-shop-confirm");
    Tap("ShopCancelButton");
    Tap("halrikOmniBuyBtn");  // 2000
    Shoot("dialog-not-enough");
    Tap("CloseNotEnoughButton");
    Tap("ShopBackButton");
    Tap("VersusButton");
    Tap("quorviL");  // 30 of 250, from the select screen
    Shoot("dialog-select-confirm");
}

TEST_F(ShopMapScreenshots, DISABLED_StoryMap) {
    OpenMenu();
    Tap("StoryButton");
    Shoot("map-start");
    Scroll("MapScroll", 0.5f);
    Shoot("map-scrolled");
}

TEST_F(ShopMapScreenshots, DISABLED_MapAfterAWin) {
    // Starts at 2 because the first stage is open without a key.
    for (int n = 2; n <= 14; ++n) SavedStore().SetInt(game::StageKey(n), n);
    SavedStore().Save();
    // Must be set before OpenMenu: no button is tapped in this test, so the map has to come up
    // from this flag as the menu opens.
    game.fight.mapWin = true;
    OpenMenu();
    Shoot("map-after-win");
}

TEST_F(ShopMapScreenshots, DISABLED_RatePopup) {
    RatePopupSettings settings;
    auto& popup = RatePopupService::Install(world, settings, content::GameRatePopupLook(),
                                            [](const std::string&) { return true; });
    // Three launches and a win go in before the menu opens, since the popup is due at the menu's
    // start.
    for (int i = 0; i < 3; ++i) popup.RecordLaunch();
    popup.RecordWin();
    OpenMenu();
    Shoot("rate-popup");
}
