/*
 * Builds the story map panel: a backdrop that scrolls between a title bar and a bottom strip, with
 * the stages placed at their centres from StoryStages. Stages after the first get two tiles in the
 * same spot, one open and one closed, whose handles go to the controller by stage number. A
 * StoryMapFocus on the panel is linked to the scroll view, glow and progress text and sets them
 * each time the map appears. The panel is left inactive.
 */
#include <string>

#include "content/DisplayNames.hpp"
#include "content/menu/FighterArtView.hpp"
#include "content/menu/MenuArt.hpp"
#include "content/menu/MenuScreens.hpp"
#include "content/menu/MenuWidgets.hpp"
#include "content/menu/StoryMapArt.hpp"
#include "content/menu/StoryMapFocus.hpp"
#include "content/menu/StoryStages.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "game/frontend/ButtonController.hpp"

namespace content {

using namespace ember;
using namespace menu_ui;
using game::ButtonController;

namespace {

constexpr float kTopBar = 96;
constexpr float kBottomBar = 108;  // the banner ad's strip: no stage hides under it
constexpr float kNode = 104;
constexpr Color kReached = kGold;
constexpr Color kClosed{58, 62, 82, 255};

// The stage number in a round badge on the node's corner.
void AddBadge(World& world, GameObject& node, int n, Color color) {
    auto& badge = AddBox(world, "Badge", &node, {-12, -12, 40, 40}, color);
    badge.cornerRadius = 20;
    badge.raycastTarget = false;
    AddText(world, "Number", &badge.gameObject(), {0, 0, 40, 40}, std::to_string(n), 20);
}

// A reached stage: the enemy's face on a gold tile; tapping it goes to the hero pick.
GameObject& AddReachedStage(World& world, GameObject& map, ButtonController& bc,
                            const StoryStage& s) {
    // Turns the centre into a top-left corner: the first stage, centred on (190, 120), gets {138,
    // 68, 104, 104}.
    const Rect rect{s.centre.x - kNode / 2, s.centre.y - kNode / 2, kNode, kNode};
    auto& b = AddButton(world, "MapOnBtn" + std::to_string(s.number), &map, rect, "", kReached,
                        Call(bc, &ButtonController::OpenStorySelectScreen, s.enemy));
    b.cornerRadius = 24;
    GameObject& node = b.gameObject();
    auto& face = AddBox(world, "Face", &node, {6, 6, kNode - 12, kNode - 12}, {36, 40, 62, 255});
    face.cornerRadius = 20;
    face.raycastTarget = false;
    auto& art = AddWidget<FighterArtView>(world, "Enemy", {10, 8, kNode - 20, kNode - 16}, &node);
    art.fighter = s.enemy;
    AddBadge(world, node, s.number, kEmber);
    // Wider than the tile by 40 on both sides, so a long name has room and stays centred: -40 +
    // 184 / 2 = 52, the tile's middle.
    AddText(world, "EnemyName", &node, {-40, kNode + 2, kNode + 80, 28},
            std::string(DisplayName(s.enemy)), kSmallSize, TextAlign::Center, kWhite);
    return node;
}

// A stage not reached yet: a locked tile, so the way ahead shows without naming the enemy.
GameObject& AddClosedStage(World& world, GameObject& map, const StoryStage& s) {
    // The same rectangle as the open tile, so switching between the two doesn't move the stage.
    const Rect rect{s.centre.x - kNode / 2, s.centre.y - kNode / 2, kNode, kNode};
    auto& tile = AddBox(world, "MapOffBtn" + std::to_string(s.number), &map, rect, kClosed);
    tile.cornerRadius = 24;
    tile.raycastTarget = false;  // a drag that starts here scrolls the map
    GameObject& node = tile.gameObject();
    auto& inner = AddBox(world, "Face", &node, {6, 6, kNode - 12, kNode - 12}, {26, 28, 42, 255});
    inner.cornerRadius = 20;
    inner.raycastTarget = false;
    auto& lock = AddWidget<UiImage>(world, "Lock", {30, 28, 44, 44}, &node);
    lock.image = PaintLockIcon(48);
    lock.color = {150, 154, 172, 255};
    lock.raycastTarget = false;
    AddBadge(world, node, s.number, {86, 90, 110, 255});
    return node;
}

}  // namespace

void BuildStoryMap(World& world, GameObject& root, ButtonController& bc) {
    auto& panel = AddScreen(world, "MapScreen", &root, kNight);
    GameObject& p = panel.gameObject();
    bc.mapScreen = p.Ref();

    // The view is 720 - 96 - 108 = 516 high, exactly the space between the two bars; the map
    // inside it is as tall as StoryMapHeight says.
    auto& view = AddWidget<UiScrollView>(world, "MapScroll",
                                         {0, kTopBar, 1280, 720 - kTopBar - kBottomBar}, &p);
    auto& map = AddWidget<UiImage>(world, "Map", {0, 0, kStoryMapWidth, StoryMapHeight()},
                                   &view.gameObject());
    map.image = StoryMapBackdrop();
    map.raycastTarget = false;
    view.SetContent(map);
    GameObject& m = map.gameObject();

    // Added before the tiles so that it lies behind them. It is 28 larger than a tile, which
    // leaves a rim of 14 all round; StoryMapFocus centres it, so the position given here is only a
    // start value.
    auto& glow = AddBox(world, "MapGlow", &m, {0, 0, kNode + 28, kNode + 28}, {255, 170, 70, 110});
    glow.cornerRadius = 34;
    glow.raycastTarget = false;
    for (const StoryStage& s : StoryStages()) {
        const auto i = static_cast<std::size_t>(s.number);
        GameObject& on = AddReachedStage(world, m, bc, s);
        // Stage 1 keeps its open tile active and leaves slot 1 of both handle arrays unset.
        if (s.number == 1) continue;  // nothing locks the first stage
        bc.mapOnBtn[i] = on.Ref();
        bc.mapOffBtn[i] = AddClosedStage(world, m, s).Ref();
        // The stage starts closed, with its open tile hidden; both handles are stored so that
        // progress can switch them later.
        on.SetActive(false);
    }

    auto& strip =
        AddWidget<UiImage>(world, "MapBottomBar", {0, 720 - kBottomBar, 1280, kBottomBar}, &p);
    strip.color = {10, 12, 24, 235};
    strip.raycastTarget = false;
    // Seen while no banner covers it.
    AddText(world, "MapHint", &strip.gameObject(), {0, 0, 1280, kBottomBar},
            "Win a stage to open the next one", kBodySize, TextAlign::Center, kMuted);

    // The title bar stays over the scrolled map.
    auto& bar = AddWidget<UiImage>(world, "MapTopBar", {0, 0, 1280, kTopBar}, &p);
    bar.color = {10, 12, 24, 235};
    AddText(world, "MapTitle", &bar.gameObject(), {340, 8, 600, 56}, "Story", kTitleSize,
            TextAlign::Center, kGold);
    auto& progress = AddText(world, "MapProgress", &bar.gameObject(), {340, 60, 600, 28}, "",
                             kSmallSize, TextAlign::Center, kMuted);
    auto& back = AddButton(world, "MapBackButton", &bar.gameObject(), {20, 18, 140, 64}, "BACK",
                           kPanelLight, Call(bc, &ButtonController::MapBackButton));
    back.labelSize = 26;
    back.cancel = true;

    // It has to sit on the panel itself: it notices the map coming back by the updates it misses
    // while the panel is inactive.
    auto& focus = p.AddComponent<StoryMapFocus>();
    focus.scroll = RefTo(view);
    focus.glow = ComponentRef<UiElement>(glow.Object(), &glow);
    focus.progress = RefTo(progress);
    p.SetActive(false);
}

}  // namespace content
