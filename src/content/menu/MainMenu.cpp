/*
 * Builds the main menu, the settings panel and the loading panel, and hands the ButtonController
 * references to them so that it can switch between them. Most buttons call a controller method
 * directly. Sound and music each have two overlaid buttons, whose references go to the controller,
 * while each impact effect has a single button that an ImpactSwitch repaints. The settings and
 * loading panels start hidden. Building the settings panel also builds the control layout editor,
 * which its CONTROLS button opens.
 */
#include "content/fight/FightImpact.hpp"
#include "content/menu/ControlLayoutEditor.hpp"
#include "content/menu/FighterArtView.hpp"
#include "content/menu/ImpactSwitch.hpp"
#include "content/menu/MenuArt.hpp"
#include "content/menu/MenuScreens.hpp"
#include "content/menu/MenuWidgets.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/frontend/ButtonController.hpp"

namespace content {

using namespace ember;
using namespace menu_ui;
using game::ButtonController;

namespace {

constexpr float kColumnX = 490, kColumnW = 300, kButtonH = 78, kButtonGap = 16;

void AddStandingFighter(World& world, GameObject& parent, int fighter, Rect rect, bool mirrored) {
    auto& art =
        AddWidget<FighterArtView>(world, "Fighter" + std::to_string(fighter), rect, &parent);
    // The view caches its picture on the first draw, so these three are set right after it is
    // created.
    art.fighter = fighter;
    art.kind = FighterArtView::Kind::Standing;
    art.mirrored = mirrored;
}

// On or off look of one switch; both sit on the same spot and the controller shows one.
ObjectRef AddSwitchLook(World& world, GameObject& box, const char* name, float y, bool on,
                        ButtonController& bc, void (ButtonController::*op)()) {
    // Both looks are given the same op, which is therefore not told which of the two was pressed.
    auto& b = AddButton(world, name, &box, {300, y, 140, 64}, on ? "ON" : "OFF",
                        on ? kGreen : Color{86, 90, 104, 255}, Call(bc, op));
    return b.gameObject().Ref();
}

}  // namespace

void BuildMainMenu(World& world, GameObject& root, ButtonController& bc) {
    auto& panel = AddScreen(world, "MainMenuPanel", &root);
    // The panel's empty area takes no pointer; its buttons are widgets of their own.
    panel.raycastTarget = false;
    GameObject& p = panel.gameObject();
    bc.mainMenuPanel = p.Ref();

    AddStandingFighter(world, p, 1, {90, 200, 330, 360}, false);
    AddStandingFighter(world, p, 12, {860, 200, 330, 360}, true);

    auto& title = AddText(world, "Title", &p, {240, 56, 800, 110}, "EMBER DUEL", 96,
                          TextAlign::Center, kGold);
    title.shadow = true;
    AddText(world, "Tagline", &p, {240, 158, 800, 36}, "One on one. Last fighter standing.", 24,
            TextAlign::Center, kMuted);

    // A row pairs a button's look with the controller method it calls, so a new entry needs no
    // change to the loop.
    struct Entry {
        const char* name;
        const char* label;
        Color color;
        void (ButtonController::*op)();
    };
    const Entry entries[] = {
        {"StoryButton", "STORY", kEmber, &ButtonController::StoryButton},
        {"VersusButton", "VERSUS", kSteel, &ButtonController::VersusButton},
        {"EndlessButton", "ENDLESS", kSteel, &ButtonController::ChallengeButton},
        {"ShopButton", "SHOP", {176, 128, 36, 255}, &ButtonController::ShopButton}};
    // The tops step by 94, which gives 232, 326, 420 and 514, and the last button ends at 592.
    float y = 232;
    for (const Entry& e : entries) {
        auto& b = AddButton(world, e.name, &p, {kColumnX, y, kColumnW, kButtonH}, e.label, e.color,
                            Call(bc, e.op));
        b.labelSize = 34;
        // Chosen by method and not by position, so reordering the table keeps the first focus on
        // STORY.
        b.defaultFocus = e.op == &ButtonController::StoryButton;
        y += kButtonH + kButtonGap;
    }

    auto& gear = AddButton(world, "SettingsButton", &p, {20, 18, 64, 64}, "", kPanelLight,
                           Call(bc, &ButtonController::SettingsPanelOn));
    gear.image = PaintGearIcon(64);
    gear.imagePadding = 12;
    // Half the 64 side, which makes the button round.
    gear.cornerRadius = 32;
}

void BuildSettingsPanel(World& world, GameObject& root, ButtonController& bc) {
    // Black at alpha 170, so the menu stays visible but dimmed behind the box.
    auto& cover = AddScreen(world, "SettingsPanel", &root, {0, 0, 0, 170});
    cover.order = kDialogOrder;
    GameObject& c = cover.gameObject();
    // Ends above the banner ad's strip (from y 620), so DONE is never under the banner.
    auto& box = AddBox(world, "SettingsBox", &c, {390, 18, 500, 584});
    GameObject& b = box.gameObject();
    AddText(world, "Title", &b, {0, 18, 500, 56}, "Settings", kTitleSize, TextAlign::Center, kGold);
    AddText(world, "SoundLabel", &b, {60, 74, 220, 64}, "Sound", kButtonSize, TextAlign::Left);
    // The on and off buttons share a row and a rect, so only one of the pair should be active at a
    // time.
    bc.soundOnBtn =
        AddSwitchLook(world, b, "SoundOnBtn", 74, true, bc, &ButtonController::SoundButton);
    bc.soundOffBtn =
        AddSwitchLook(world, b, "SoundOffBtn", 74, false, bc, &ButtonController::SoundButton);
    AddText(world, "MusicLabel", &b, {60, 140, 220, 64}, "Music", kButtonSize, TextAlign::Left);
    bc.musicOnBtn =
        AddSwitchLook(world, b, "MusicOnBtn", 140, true, bc, &ButtonController::MusicButton);
    bc.musicOffBtn =
        AddSwitchLook(world, b, "MusicOffBtn", 140, false, bc, &ButtonController::MusicButton);
    // The fight's impact effects, one switch each.
    struct Effect {
        const char* name;
        const char* label;
        // A view that is passed on to ImpactSwitch, so the characters behind it must outlive the
        // switch.
        std::string_view key;
    };
    const Effect effects[] = {{"Shake", "Screen shake", ImpactSettings::kShakeKey},
                              {"Flash", "Hit flash", ImpactSettings::kFlashKey},
                              {"Sparks", "Hit sparks", ImpactSettings::kSparksKey},
                              {"Rumble", "Pad rumble", ImpactSettings::kRumbleKey}};
    // Continues the 66 spacing of the sound and music rows: 206, 272, 338 and 404. The last row
    // ends at 468, 20 above the bottom buttons, so a fifth effect would run into them at 470.
    float y = 206;
    for (const Effect& e : effects) {
        AddText(world, std::string(e.name) + "Label", &b, {60, y, 240, 64}, e.label, kButtonSize,
                TextAlign::Left);
        // ON and green are only the initial look; the switch sets label and colour from the stored
        // choice when it starts.
        auto& sw = AddButton(world, std::string(e.name) + "Switch", &b, {300, y, 140, 64}, "ON",
                             kGreen, nullptr);
        auto& look = sw.gameObject().AddComponent<ImpactSwitch>();
        // Has to be in place by the time Start runs, because Start looks the choice up by this
        // key.
        look.key = e.key;
        sw.onPress = [ref = RefTo(look)] {
            if (ImpactSwitch* s = ref.Get()) s->Flip();
        };
        y += 66;
    }
    // The fight's on-screen controls are arranged in an editor of their own.
    ControlLayoutEditor& editor = BuildLayoutEditor(world, root, bc);
    AddButton(world, "ControlsButton", &b, {36, 488, 204, 72}, "CONTROLS", kSteel,
              [menu = RefTo(bc), ed = RefTo(editor)] {
                  // Both references are resolved at the press, and it does nothing if either one
                  // yields null.
                  if (ButtonController* c = menu.Get())
                      if (ControlLayoutEditor* e = ed.Get()) OpenLayoutEditor(*c, *e);
              })
        .labelSize = 26;
    AddButton(world, "SettingsDoneButton", &b, {260, 488, 204, 72}, "DONE", kEmber,
              Call(bc, &ButtonController::SettingsPanelOff))
        .cancel = true;
    // Hidden only after its contents are built; the controller shows it through the reference
    // stored next.
    c.SetActive(false);
    bc.settingsPanel = c.Ref();
}

void BuildLoadingPanel(World& world, GameObject& root, ButtonController& bc) {
    auto& panel = AddScreen(world, "LoadingPanel", &root, kNight);
    panel.order = kLoadingOrder;
    GameObject& p = panel.gameObject();
    AddText(world, "LoadingText", &p, {0, 270, Canvas::kWidth, 70}, "Loading...", 48);
    auto& bar = AddWidget<UiSlider>(world, "ProgressBar", {340, 370, 600, 28}, &p);
    // The bar works on a scale of 0 to 100, so progress given as a fraction of 1 would barely fill
    // it.
    bar.minValue = 0;
    bar.maxValue = 100;
    bar.fillColor = kGold;
    bar.cornerRadius = 8;
    bar.fillInset = 4;
    bc.progressBar = RefTo(bar);
    AddText(world, "LoadingTip", &p, {0, 430, Canvas::kWidth, 40},
            "Block to halve the damage of a punch", 24, TextAlign::Center, kMuted);
    // Starts hidden, and the reference stored next lets the controller bring it up.
    p.SetActive(false);
    bc.loadingPanel = p.Ref();
}

}  // namespace content
