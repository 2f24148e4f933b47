/*
 * Walks the menu with keys and gamepad buttons alone, and checks that the settings dialog can be
 * closed while the banner ad shows. The tests press one button at a time and compare the name of
 * the focused object, so they depend on the layout of the heads and buttons on screen. The
 * keyboard tests open the menu in SetUp, while the banner test opens it itself because the ads
 * must be installed first.
 */
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.hpp"
#include "content/GameSettings.hpp"
#include "content/ads/AdsSetup.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerSink.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/frontend/ButtonController.hpp"

using namespace ember;

namespace {

class MenuKeyboardTest : public MenuFixture {
  protected:
    void SetUp() override { OpenMenu(); }
    // With no focus the answer is "-", which differs from the object names expected here, so the
    // check fails with a readable text instead of following a null pointer.
    std::string Focus() {
        UiButton* b = world.GetSystem<UiSystem>()->navigator().Focused();
        return b ? b->gameObject().name : "-";
    }
    // Keys pressed one after the other, each followed by the focus it leaves.
    void Walk(const std::vector<std::pair<Key, const char*>>& steps) {
        for (auto [key, focus] : steps) {
            TapKey(key);
            EXPECT_EQ(Focus(), focus) << "after " << KeyName(key);
        }
    }
};

TEST_F(MenuKeyboardTest, VersusPicksAndBackWithTheKeysAlone) {
    Walk({{Key::Down, "StoryButton"},  // the first key shows where the focus is
          {Key::Down, "VersusButton"},
          {Key::Enter, "tavrenG"},  // the select screen's focus starts on the first head
          {Key::Right, "morlo"},
          {Key::Right, "peskoL"},
          {Key::Right, "dunvi"},
          {Key::Right, "obrel"},
          {Key::Enter, "obrelG"},  // the picked head keeps the focus in its new look
          {Key::Right, "CharSelectButton"},
          {Key::Enter, "CharFightButton"}});
    EXPECT_EQ(Text("CharSelectText"), "Select Enemy");
    // This walk starts at CharFightButton, where the last Enter left the focus. A name ending in L
    // is a locked head, which takes the focus too. One head already ends in R, because entering
    // the enemy pick preselects an enemy.
    Walk({{Key::Left, "halrikGodL"},
          {Key::Up, "tavrenKorv3L"},
          {Key::Up, "zubrakL"},
          {Key::Up, "voskarFirstR"},
          {Key::Left, "briselL"},
          {Key::Left, "asheth"},
          {Key::Left, "lenmar"},
          {Key::Enter, "lenmarR"}});
    EXPECT_EQ(Controller().selectedHero, 5);
    EXPECT_EQ(Controller().selectedEnemy, 7);

    TapKey(Key::Escape);  // back one level: the hero pick
    EXPECT_EQ(Text("CharSelectText"), "Select Player");
    TapKey(Key::AppBack);  // and out to the main menu
    EXPECT_TRUE(Shown("MainMenuPanel"));
    EXPECT_FALSE(Shown("CharSelectPanel"));
    EXPECT_EQ(Focus(), "StoryButton");
}

TEST_F(MenuKeyboardTest, PadOpensAndClosesTheSettings) {
    auto& ui = *world.GetSystem<UiSystem>();
    // Down and up each get a frame of their own, as with a tap, so the UI sees a whole press.
    auto press = [&](GamepadButton b) {
        ui.PadButton(b, true);
        Step();
        ui.PadButton(b, false);
        Step();
    };
    press(GamepadButton::DpadUp);  // shows the focus
    press(GamepadButton::DpadUp);
    press(GamepadButton::DpadLeft);
    EXPECT_EQ(Focus(), "SettingsButton");
    press(GamepadButton::South);
    ASSERT_TRUE(Shown("SettingsPanel"));
    EXPECT_EQ(Focus(), "SoundOnBtn") << "the dialog takes the focus";
    // SoundOnBtn is the button shown while sound is on, so pressing it switches sound off.
    // SoundOffBtn takes its place and has to take the focus as well, or the pad would be left on a
    // hidden button.
    press(GamepadButton::South);
    EXPECT_FALSE(game.progress.soundOn);
    EXPECT_EQ(Focus(), "SoundOffBtn");
    press(GamepadButton::East);
    EXPECT_FALSE(Shown("SettingsPanel"));
}

}  // namespace

// The banner ad stays over every screen of the menu: no dialog's button may lie under it.
class MenuUnderBannerTest : public MenuFixture {};

TEST_F(MenuUnderBannerTest, SettingsCloseByTapAndBackKeyWhileTheBannerShows) {
    content::GameSettings settings;
    // A delay of 0.1 seconds is about six frames, well within the 60 that the loop below waits for
    // the banner.
    settings.adStandIn.loadDelaySeconds = 0.1;
    content::InstallAds(world, settings);
    OpenMenu();
    for (int i = 0; i < 60 && !world.Find("AdBanner"); ++i) Step();
    ASSERT_NE(world.Find("AdBanner"), nullptr);
    auto& ui = *world.GetSystem<UiSystem>();
    // The second round also shows that the dialog opens again after being closed by key.
    for (bool byKey : {true, false}) {
        Tap("SettingsButton");
        ASSERT_TRUE(Shown("SettingsPanel"));
        const UiElement* panel = Object("SettingsPanel").GetComponent<UiElement>();
        for (UiButton* b : ui.Buttons()) {
            // Climbs from the button to the panel. A button outside the dialog runs out of
            // parents, so e ends as null and the button is skipped.
            const UiElement* e = b;
            while (e && e != panel) e = e->UiParent();
            if (e && b->IsShown()) {
                EXPECT_TRUE(ui.navigator().IsUncovered(*b)) << b->gameObject().name;
            }
        }
        if (byKey)
            TapKey(Key::Escape);
        else
            Tap("SettingsDoneButton");
        EXPECT_FALSE(Shown("SettingsPanel")) << (byKey ? "by Escape" : "by DONE");
    }
}
