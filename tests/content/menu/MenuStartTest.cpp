/*
 * Checks what the menu reads from the store when it starts and when a mode is entered, and what
 * the settings panel writes back. A test puts values in the store before OpenMenu to stand for
 * earlier play, or loads the scene again with Reopen to see that a setting lasts. Sound is judged
 * by the single effect source, so an earlier click has to be silenced before a check can tell
 * whether the latest tap made a sound. Sound and music are stored as 1 for on and 2 for off, the
 * impact switches as 1 and 0.
 */
#include <string>
#include <string_view>
#include <utility>

#include "MenuFixture.hpp"
#include "content/fight/FightImpact.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/frontend/ButtonController.hpp"

using namespace ember;
using ember::game::ButtonController;

namespace {

class MenuStartTest : public MenuFixture {
  protected:
    // True while any effect still plays, including one started by an earlier tap.
    bool Heard() const { return Effects().isPlaying(); }
    // Opens the settings panel and forgets its click, so the next check hears only the switch.
    void OpenSettings() {
        Tap("SettingsButton");
        SilenceEffects();
    }
    // Loads the scene again in the same world, then runs one frame so that the new menu is ready
    // for taps.
    void Reopen() {
        ASSERT_TRUE(world.LoadScene("MenuScene"));
        Step();
    }
};

TEST_F(MenuStartTest, AnEmptyStoreStartsWithNoCoinsAndSoundAndMusicOn) {
    OpenMenu();
    EXPECT_EQ(Text("ShopCoinsUIText"), "x 0");
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Shown("MainMenuPanel"));
    for (const char* hidden :
         {"CharSelectPanel", "ShopPanel", "MapScreen", "SettingsPanel", "LoadingPanel"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    OpenSettings();
    // Each switch is a pair of buttons named after the present state: the On button shows while
    // the setting is on, and tapping it turns the setting off.
    EXPECT_TRUE(Shown("SoundOnBtn"));
    EXPECT_FALSE(Shown("SoundOffBtn"));
    EXPECT_TRUE(Shown("MusicOnBtn"));
    EXPECT_FALSE(Shown("MusicOffBtn"));
}

TEST_F(MenuStartTest, StoredProgressIsReadAtTheStartAndAtEachModeEntry) {
    // These values must be in the store before OpenMenu, because the menu's start is what reads
    // them here.
    SavedStore().SetInt("coins", 35);
    SavedStore().SetInt("sound", 0);  // only 2 means off
    SavedStore().SetInt("music", 2);
    OpenMenu();
    EXPECT_EQ(Text("ShopCoinsUIText"), "x 35");
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_TRUE(game.progress.soundOn);

    SavedStore().SetInt("coins", 80);  // written behind the menu's back, e.g. by a fight
    Tap("VersusButton");
    EXPECT_EQ(game.progress.savedCoins, 80);
    // One step back is enough, since entering versus stops at the hero pick, the first level of
    // the select screen.
    Tap("CharBackButton");
    SavedStore().SetInt("coins", 90);
    SavedStore().SetInt("wins", 6);
    Tap("EndlessButton");
    EXPECT_EQ(game.progress.savedCoins, 90);
    EXPECT_EQ(game.progress.endlessWins, 6);
}

TEST_F(MenuStartTest, SoundSwitchIsHeardOnlyWhenSwitchedOnAndSavedAtOnce) {
    OpenMenu();
    OpenSettings();
    Tap("SoundOnBtn");  // switching off: silent
    EXPECT_FALSE(Heard());
    EXPECT_FALSE(game.progress.soundOn);
    EXPECT_TRUE(Shown("SoundOffBtn"));
    EXPECT_FALSE(Shown("SoundOnBtn"));
    // No unsaved writes right after the tap means the switch itself saved the store, without
    // waiting for the panel to close.
    EXPECT_FALSE(SavedStore().HasUnsavedWrites());
    EXPECT_EQ(SavedStore().GetInt("sound"), 2);

    // Sound off: no button of the front end makes a sound.
    for (const char* button : {"SettingsDoneButton", "VersusButton", "obrel", "CharSelectButton",
                               "CharBackButton", "CharBackButton", "SettingsButton"}) {
        // The taps form one path through the menu. CharSelectButton leads on to the enemy pick, so
        // it takes two taps of CharBackButton to reach the main menu again, and the last tap
        // leaves the settings open for the switch below.
        Tap(button);
        EXPECT_FALSE(Heard()) << button;
    }

    Tap("SoundOffBtn");  // switching on: one click, after the switch
    EXPECT_TRUE(Heard());
    EXPECT_EQ(Effects().clip, Controller().buttonClip);
    EXPECT_FALSE(SavedStore().HasUnsavedWrites());
    EXPECT_EQ(SavedStore().GetInt("sound"), 1);

    Tap("SoundOnBtn");
    Reopen();  // the next menu start keeps it off
    EXPECT_FALSE(game.progress.soundOn);
    OpenSettings();
    EXPECT_TRUE(Shown("SoundOffBtn"));
}

TEST_F(MenuStartTest, MusicSwitchStopsTheMusicAtOnceAndTheNextStartStaysSilent) {
    OpenMenu();
    OpenSettings();
    Tap("MusicOnBtn");
    EXPECT_TRUE(Heard()) << "the click comes first, sound being on";
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_TRUE(Shown("MusicOffBtn"));
    EXPECT_FALSE(SavedStore().HasUnsavedWrites());
    EXPECT_EQ(SavedStore().GetInt("music"), 2);

    Reopen();
    EXPECT_FALSE(Music().isPlaying());
    OpenSettings();
    EXPECT_TRUE(Shown("MusicOffBtn"));
    // Switching music on has to start it in the menu that is already open, with no further load of
    // the scene.
    Tap("MusicOffBtn");
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(SavedStore().GetInt("music"), 1);
}

TEST_F(MenuStartTest, PicksPlayTheSelectSoundAndButtonsTheClick) {
    OpenMenu();
    Tap("VersusButton");
    EXPECT_EQ(Effects().clip, Controller().buttonClip);
    // Stops the click of the versus button, so that what is heard next can only come from the
    // pick.
    SilenceEffects();
    Tap("dunvi");
    EXPECT_TRUE(Heard());
    EXPECT_EQ(Effects().clip, Controller().selectClip);
}

// Each impact effect of the fight has its own switch: flipping one saves its key at once,
// leaves the others alone and is still shown after the menu opens again.
TEST_F(MenuStartTest, ImpactSwitchesFlipOnlyTheirOwnKeyAndStaySaved) {
    const std::pair<const char*, std::string_view> switches[] = {
        {"ShakeSwitch", content::ImpactSettings::kShakeKey},
        {"FlashSwitch", content::ImpactSettings::kFlashKey},
        {"SparksSwitch", content::ImpactSettings::kSparksKey},
        {"RumbleSwitch", content::ImpactSettings::kRumbleKey}};
    OpenMenu();
    OpenSettings();
    for (const auto& [name, key] : switches) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Object(name).GetComponent<UiButton>()->label, "ON") << "on in a fresh store";
        // With no key stored, the ON label comes from the default and not from a saved value.
        EXPECT_FALSE(SavedStore().HasKey(key));
    }
    for (const auto& [name, key] : switches) {
        SCOPED_TRACE(name);
        Tap(name);
        EXPECT_EQ(Object(name).GetComponent<UiButton>()->label, "OFF");
        EXPECT_EQ(SavedStore().GetInt(key), 0);
        EXPECT_FALSE(SavedStore().HasUnsavedWrites());
        for (const auto& [other, otherKey] : switches) {
            // Switches flipped in earlier rounds have a key by now and show OFF, so they are left
            // out. When FlashSwitch is tapped, ShakeSwitch already has its key and only
            // SparksSwitch and RumbleSwitch are checked.
            if (otherKey != key && !SavedStore().HasKey(otherKey)) {
                EXPECT_EQ(Object(other).GetComponent<UiButton>()->label, "ON") << other;
            }
        }
        Reopen();
        // Also leaves the panel open, which the next round needs for its tap.
        Tap("SettingsButton");
        EXPECT_EQ(Object(name).GetComponent<UiButton>()->label, "OFF") << "kept";
    }
    Tap("FlashSwitch");
    EXPECT_EQ(SavedStore().GetInt(content::ImpactSettings::kFlashKey), 1);
    // Flash was flipped twice and is on again, while shake was flipped once and stays off, so
    // loading has to tell a stored 1 from a stored 0.
    EXPECT_EQ(content::ImpactSettings::Load(game.progress).flash, true);
    EXPECT_EQ(content::ImpactSettings::Load(game.progress).shake, false);
}

}  // namespace
