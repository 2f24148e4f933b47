#include "content/fight/FightPanels.hpp"

#include <string>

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

namespace {

// Over the HUD and its controls; the loading panel over everything.
constexpr int kOverlayOrder = 100;
constexpr int kBoxOrder = 110;
constexpr int kLoadingOrder = 200;

constexpr Color kBoxColor{30, 36, 54, 245};
constexpr Color kGold{255, 212, 96, 255};
constexpr Rect kBoxRect{390, 150, 500, 420};
constexpr float kInnerWidth = 460;

// A hidden box with a title; its contents go under the returned object.
GameObject& AddBox(World& world, const char* name, const std::string& title, Rect rect) {
    auto& box = AddWidget<UiImage>(world, name, rect, nullptr);
    box.color = kBoxColor;
    box.cornerRadius = 20;
    box.order = kBoxOrder;
    AddText(world, "Title", &box.gameObject(), {20, 20, rect.w - 40, 70}, title, 56,
            TextAlign::Center, kGold);
    box.gameObject().SetActive(false);
    return box.gameObject();
}

ComponentRef<UiText> AddLine(World& world, GameObject& box, const char* name, float y,
                             std::string text) {
    return RefTo(AddText(world, name, &box, {20, y, kInnerWidth, 44}, std::move(text), 32,
                         TextAlign::Center));
}

void AddResultBoxes(World& world, game::GameManager& gm) {
    GameObject& win = AddBox(world, "WinBox", "YOU WIN!", kBoxRect);
    gm.winBoxRText = AddLine(world, win, "WinBoxRText", 160, "X 0");
    gm.winBox = win.Ref();

    GameObject& eWin = AddBox(world, "EWinBox", "YOU WIN!", kBoxRect);
    gm.currentWinsText = AddLine(world, eWin, "CurrentWinsText", 120, "Wins in a Row: 0");
    gm.recordWinsText = AddLine(world, eWin, "RecordWinsText", 170, "Best Record: 0");
    gm.eWinBoxRText = AddLine(world, eWin, "EWinBoxRText", 240, "X 0");
    gm.eWinBox = eWin.Ref();

    GameObject& lose = AddBox(world, "LoseBox", "YOU LOSE", kBoxRect);
    auto backButton = [&](const char* name, const char* label, float x) {
        auto& b = AddWidget<UiButton>(world, name, {x, 300, 200, 84}, &lose);
        b.label = label;
        b.SetBaseColor({58, 86, 150, 255});
        b.cornerRadius = 16;
        return b.gameObject().Ref();
    };
    gm.backMenuBtn = backButton("BackMenuButton", "MENU", 30);
    gm.backMapBtn = backButton("BackMapButton", "MAP", 270);
    gm.loseBox = lose.Ref();

    GameObject& eLose = AddBox(world, "ELoseBox", "YOU LOSE", kBoxRect);
    gm.currentWinsTextL = AddLine(world, eLose, "CurrentWinsTextL", 140, "Wins in a Row: 0");
    gm.recordWinsTextL = AddLine(world, eLose, "RecordWinsTextL", 190, "Best Record: 0");
    gm.eLoseBox = eLose.Ref();
}

void AddLoadingPanel(World& world, game::GameManager& gm) {
    auto& panel = AddWidget<UiImage>(world, "LoadingPanelF", Canvas::Bounds(), nullptr);
    panel.color = {14, 16, 24, 255};
    panel.order = kLoadingOrder;
    AddText(world, "LoadingText", &panel.gameObject(), {0, 280, Canvas::kWidth, 70}, "Loading...",
            48, TextAlign::Center);
    auto& bar =
        AddWidget<UiSlider>(world, "ProgressBarF", {340, 380, 600, 28}, &panel.gameObject());
    bar.minValue = 0;
    bar.maxValue = 100;
    bar.fillColor = kGold;
    bar.cornerRadius = 8;
    bar.fillInset = 4;
    gm.progressBarF = RefTo(bar);
    panel.gameObject().SetActive(false);
    gm.loadingPanelF = panel.gameObject().Ref();
}

}  // namespace

void BuildFightPanels(World& world, game::GameManager& gm) {
    // Blocks the controls under it while a box is up.
    auto& overlay = AddWidget<UiImage>(world, "OverlayF", Canvas::Bounds(), nullptr);
    overlay.color = {0, 0, 0, 150};
    overlay.order = kOverlayOrder;
    overlay.gameObject().SetActive(false);
    gm.overlayF = overlay.gameObject().Ref();

    AddResultBoxes(world, gm);
    gm.pauseBox = AddBox(world, "PauseBox", "PAUSED", {440, 200, 400, 320}).Ref();
    AddLoadingPanel(world, gm);
}

}  // namespace content
