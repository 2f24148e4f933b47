/*
 * Builds the fight's panels as hidden widgets at canvas level and hands their refs to the
 * director, which can then show and fill them. BuildFightPanels makes the overlay, the result
 * boxes, the pause box and the loading panel; the helpers above it supply a box's title, text
 * lines, coin award and buttons. A button's release goes through a Call wrapper to an operation of
 * the director, so the panels decide nothing about the match themselves. Positions of a box's
 * contents count from the box's own corner.
 */
#include "content/fight/FightPanels.hpp"

#include <functional>
#include <string>

#include "content/art/CoinPainter.hpp"
#include "content/fight/AwardCountUp.hpp"
#include "content/fight/FightWidgets.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/match/GameManager.hpp"

namespace content {

using namespace ember;
using namespace fight_ui;
using game::GameManager;

namespace {

// Over the HUD and its controls; the loading panel over everything.
constexpr int kOverlayOrder = 100;
// Above the overlay, which would otherwise dim the boxes and catch the touches meant for their
// buttons.
constexpr int kBoxOrder = 110;
constexpr int kLoadingOrder = 200;

constexpr Color kBoxColor{34, 26, 40, 250};
constexpr Color kGold{255, 212, 96, 255};
constexpr Color kLoseRed{240, 92, 76, 255};
constexpr Color kInk{240, 232, 226, 255};
constexpr Color kGo{212, 76, 44, 255};    // the main way on
constexpr Color kAway{62, 78, 118, 255};  // back to the menus
// Centred on the canvas: 340 + 600 + 340 = 1280 and 100 + 520 + 100 = 720.
constexpr Rect kBoxRect{340, 100, 600, 520};
constexpr float kButtonHeight = 96;  // thumb-sized, about 9 mm on a phone held sideways

// The director's handle, not the director: a control may fire after the scene has gone.
std::function<void()> Call(GameManager& gm, std::function<void(GameManager&)> op) {
    // Both ref and op are copied into the returned function, so it needs neither gm nor the
    // caller's lambda to stay alive; once ref.Get() gives null, a tap does nothing.
    ComponentRef<GameManager> ref(gm.Object(), &gm);
    return [ref, op] {
        if (GameManager* d = ref.Get()) op(*d);
    };
}

// A hidden box with a banner title; its contents go under the returned object.
GameObject& AddBox(World& world, const char* name, const std::string& title, Color titleColor,
                   Rect rect) {
    auto& box = AddWidget<UiImage>(world, name, rect, nullptr);
    box.color = kBoxColor;
    box.cornerRadius = 28;
    box.order = kBoxOrder;
    auto& band = AddWidget<UiImage>(world, "TitleBand", {0, 28, rect.w, 104}, &box.gameObject());
    band.color = {titleColor.r, titleColor.g, titleColor.b, 44};
    band.raycastTarget = false;
    AddText(world, "Title", &box.gameObject(), {0, 28, rect.w, 104}, title, 84, TextAlign::Center,
            titleColor);
    box.gameObject().SetActive(false);
    return box.gameObject();
}

// The width comes from kBoxRect, 600 - 40 = 560 starting at x 20, so a line is centred only in a
// box of that width and not in the narrower pause box. The height follows the text: size 34 gives
// 46.
ComponentRef<UiText> AddLine(World& world, GameObject& box, const char* name, float y,
                             std::string text, float size = 36, Color color = kInk) {
    return RefTo(AddText(world, name, &box, {20, y, kBoxRect.w - 40, size + 12}, std::move(text),
                         size, TextAlign::Center, color));
}

// The coin award: the director's text (never drawn) and a counted-up copy beside a coin.
ComponentRef<UiText> AddAward(World& world, GameObject& box, const char* name, float y) {
    auto& row = AddWidget<UiImage>(world, "AwardRow", {150, y, 300, 96}, &box);
    row.color = {0, 0, 0, 70};
    row.cornerRadius = 48;
    row.raycastTarget = false;
    auto& coin = AddWidget<UiImage>(world, "AwardCoin", {22, 12, 72, 72}, &row.gameObject());
    coin.image = PaintCoin(72);
    coin.raycastTarget = false;
    // This is the text whose ref is returned: the director writes the award here, and AwardCountUp
    // gets both texts to bring the figure to the visible one. Returning the shown text instead
    // would bypass the count.
    UiText& source = AddText(world, name, &row.gameObject(), {110, 0, 180, 96}, "X 0", 64,
                             TextAlign::Left, kGold);
    source.enabled = false;
    UiText& shown = AddText(world, std::string(name) + "Shown", &row.gameObject(),
                            {110, 0, 180, 96}, "X 0", 64, TextAlign::Left, kGold);
    auto& count = row.gameObject().AddComponent<AwardCountUp>();
    count.source = RefTo(source);
    count.shown = RefTo(shown);
    return RefTo(source);
}

UiButton& AddButton(World& world, GameObject& box, const char* name, const char* label, Rect r,
                    Color color, std::function<void()> onTap) {
    auto& b = AddWidget<UiButton>(world, name, r, &box);
    b.label = label;
    b.labelSize = r.w < 280 ? 34 : 38;
    b.SetBaseColor(color);
    b.cornerRadius = 24;
    b.pressedInset = 5;
    b.onRelease = std::move(onTap);
    return b;
}

// The main control of a box also answers Enter and the pad's A.
void BindMain(UiButton& b) {
    b.BindKey(Key::Enter);
    b.BindPadButton(GamepadButton::South);
}

// A result box's way out of the fight also answers Esc and a phone's Back: a finished fight
// cannot be paused, so Back would otherwise do nothing at all there.
UiButton& WayBack(UiButton& b) {
    b.cancel = true;
    return b;
}

// Counted from the box's top: 520 - 96 - 36 = 388, which leaves 36 under the buttons.
constexpr float kButtonsY = kBoxRect.h - kButtonHeight - 36;
constexpr Rect kOneButton{150, kButtonsY, 300, kButtonHeight};
// The pair fills 40 to 290 and 310 to 560, with a gap of 20 between them and margins of 40 in the
// 600 wide box.
constexpr Rect kLeftButton{40, kButtonsY, 250, kButtonHeight};
constexpr Rect kRightButton{310, kButtonsY, 250, kButtonHeight};

// Makes two pairs of boxes. The EWin and ELose boxes add texts for the wins in a row and the
// record; WinBox leads back to the map, and LoseBox to the map or the menu. Each box's own ref
// goes to the director last, when its contents are in place.
void AddResultBoxes(World& world, GameManager& gm) {
    GameObject& win = AddBox(world, "WinBox", "YOU WIN!", kGold, kBoxRect);
    AddLine(world, win, "WinBoxLine", 160, "Coins earned", 34);
    gm.winBoxRText = AddAward(world, win, "WinBoxRText", 220);
    BindMain(WayBack(AddButton(world, win, "WinBackButton", "CONTINUE", kOneButton, kGo,
                               Call(gm, [](GameManager& d) { d.MapWinBackToMap(); }))));
    gm.winBox = win.Ref();

    GameObject& eWin = AddBox(world, "EWinBox", "YOU WIN!", kGold, kBoxRect);
    gm.currentWinsText = AddLine(world, eWin, "CurrentWinsText", 150, "Wins in a Row: 0", 40);
    gm.recordWinsText =
        AddLine(world, eWin, "RecordWinsText", 202, "Best Record: 0", 30, {200, 190, 200, 255});
    gm.eWinBoxRText = AddAward(world, eWin, "EWinBoxRText", 258);
    // Here the keys part: Esc and Back leave for the menu, while Enter and the pad's A go on to
    // the next fight, so neither button gets both sets.
    WayBack(AddButton(world, eWin, "EWinMenuButton", "MENU", kLeftButton, kAway,
                      Call(gm, [](GameManager& d) { d.LoseBoxBackToMenu(); })));
    BindMain(AddButton(world, eWin, "NextEnemyButton", "NEXT FIGHT", kRightButton, kGo,
                       Call(gm, [](GameManager& d) { d.NextEnemy(); })));
    gm.eWinBox = eWin.Ref();

    GameObject& lose = AddBox(world, "LoseBox", "YOU LOSE", kLoseRed, kBoxRect);
    AddLine(world, lose, "LoseLine", 190, "Get up, train, and try again.", 34);
    AddLine(world, lose, "LoseSub", 240, "No coins this time.", 28, {200, 190, 200, 255});
    // Only one of the two shows, by mode: they share the place.
    UiButton& menu = AddButton(world, lose, "BackMenuButton", "MENU", kOneButton, kAway,
                               Call(gm, [](GameManager& d) { d.LoseBoxBackToMenu(); }));
    UiButton& map = AddButton(world, lose, "BackMapButton", "MAP", kOneButton, kAway,
                              Call(gm, [](GameManager& d) { d.MapWinBackToMap(); }));
    // Both buttons take the same keys, which works only while just one of them is active; the
    // director gets the ref of each object to switch them.
    BindMain(WayBack(menu));
    BindMain(WayBack(map));
    gm.backMenuBtn = menu.gameObject().Ref();
    gm.backMapBtn = map.gameObject().Ref();
    gm.loseBox = lose.Ref();

    GameObject& eLose = AddBox(world, "ELoseBox", "YOU LOSE", kLoseRed, kBoxRect);
    gm.currentWinsTextL = AddLine(world, eLose, "CurrentWinsTextL", 180, "Wins in a Row: 0", 40);
    gm.recordWinsTextL =
        AddLine(world, eLose, "RecordWinsTextL", 236, "Best Record: 0", 30, {200, 190, 200, 255});
    BindMain(WayBack(AddButton(world, eLose, "ELoseMenuButton", "MENU", kOneButton, kAway,
                               Call(gm, [](GameManager& d) { d.LoseBoxBackToMenu(); }))));
    gm.eLoseBox = eLose.Ref();
}

// Uses its own narrower rect, centred as 420 + 440 + 420 = 1280, and so none of the button places
// made for kBoxRect. Buttons 96 high stand 120 apart, which leaves gaps of 24; the last ends at
// 506 of 540.
void AddPauseBox(World& world, GameManager& gm) {
    const Rect rect{420, 90, 440, 540};
    GameObject& box = AddBox(world, "PauseBox", "PAUSED", kInk, rect);
    const float x = 50, w = rect.w - 100;
    auto& resume = AddButton(world, box, "ResumeButton", "RESUME", {x, 170, w, kButtonHeight}, kGo,
                             Call(gm, [](GameManager& d) { d.PauseGame(0); }));
    BindMain(resume);
    // The box covers the pause control, so the keys that paused resume through this button.
    resume.cancel = true;
    // Start joins Enter, A and the cancel keys on RESUME. RESTART and EXIT are given no key here,
    // so those presses can only resume.
    resume.BindPadButton(GamepadButton::Start);
    AddButton(world, box, "RestartButton", "RESTART", {x, 290, w, kButtonHeight}, kAway,
              Call(gm, [](GameManager& d) { d.PauseRestartButton(); }));
    AddButton(world, box, "ExitButton", "EXIT", {x, 410, w, kButtonHeight}, {96, 60, 74, 255},
              Call(gm, [](GameManager& d) { d.PauseExitButton(); }));
    gm.pauseBox = box.Ref();
}

void AddLoadingPanel(World& world, GameManager& gm) {
    auto& panel = AddWidget<UiImage>(world, "LoadingPanelF", Canvas::Bounds(), nullptr);
    panel.color = {18, 12, 20, 255};
    panel.order = kLoadingOrder;
    AddText(world, "LoadingTitle", &panel.gameObject(), {0, 200, Canvas::kWidth, 120}, "EMBER DUEL",
            96, TextAlign::Center, kGold);
    AddText(world, "LoadingText", &panel.gameObject(), {340, 470, 600, 40}, "Loading...", 30,
            TextAlign::Left);
    auto& bar =
        AddWidget<UiSlider>(world, "ProgressBarF", {340, 520, 600, 28}, &panel.gameObject());
    // With a range of 0 to 100 a value of 50 fills half the bar, so the values the director writes
    // must be on that scale.
    bar.minValue = 0;
    bar.maxValue = 100;
    bar.fillColor = kGold;
    bar.cornerRadius = 10;
    bar.fillInset = 4;
    gm.progressBarF = RefTo(bar);
    panel.gameObject().SetActive(false);
    gm.loadingPanelF = panel.gameObject().Ref();
}

}  // namespace

void BuildFightPanels(World& world, GameManager& gm) {
    // Blocks the controls under it while a box is up.
    auto& overlay = AddWidget<UiImage>(world, "OverlayF", Canvas::Bounds(), nullptr);
    // The overlay is an object apart from the boxes, so showing a box must go with showing the
    // overlay, or the HUD's controls stay in reach.
    overlay.color = {0, 0, 0, 160};
    overlay.order = kOverlayOrder;
    overlay.gameObject().SetActive(false);
    gm.overlayF = overlay.gameObject().Ref();

    AddResultBoxes(world, gm);
    AddPauseBox(world, gm);
    AddLoadingPanel(world, gm);
}

}  // namespace content
