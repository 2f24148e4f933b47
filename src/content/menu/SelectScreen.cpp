/*
 * Builds the fighter select screen: a scrolling grid of heads between the player's portrait and
 * the enemy's. The looks of each head and both portraits of each fighter are made up front, and
 * their references go into the controller's entry for that fighter, so a change of choice can be
 * shown by switching objects on and off. Pressing an unlocked look calls SelectCharacter, while a
 * locked one goes through BindLockedHead. The starting state has fighter 1 as the player and no
 * enemy.
 */
#include <string>

#include "content/DisplayNames.hpp"
#include "content/menu/FighterArtView.hpp"
#include "content/menu/MenuArt.hpp"
#include "content/menu/MenuScreens.hpp"
#include "content/menu/MenuWidgets.hpp"
#include "content/menu/SelectScreenLabels.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "game/data/Roster.hpp"
#include "game/frontend/ButtonController.hpp"

namespace content {

using namespace ember;
using namespace menu_ui;
using game::ButtonController;
using game::kFighterCount;

namespace {

constexpr int kColumns = 5;
constexpr float kHead = 92, kHeadGap = 10, kListPad = 12;
// Five heads need 2 * 12 + 5 * 92 + 4 * 10 = 524 units, which leaves 28 of the 552 free at the
// right of the grid.
constexpr Rect kListRect{364, 96, 552, 504};
// Both areas must keep the same size, because AddPortrait measures the portraits of either side by
// kHeroArea.
constexpr Rect kHeroArea{40, 96, 300, 504};
constexpr Rect kEnemyArea{940, 96, 300, 504};
// Under the enemy's portrait, clear of the banner in the middle of the bottom edge.
constexpr Rect kGoButton{980, 616, 260, 84};
constexpr Color kHeroColor{56, 150, 232, 255};
constexpr Color kEnemyColor{214, 64, 52, 255};
constexpr Color kAreaColor{30, 34, 54, 255};

// One look of a head: a button framing the fighter's face in the look's colour.
GameObject& AddHeadLook(World& world, GameObject& slot, const std::string& name, int n, Color frame,
                        bool locked) {
    auto& b = AddWidget<UiButton>(world, name, {0, 0, kHead, kHead}, &slot);
    b.SetBaseColor(frame);
    b.cornerRadius = 14;
    b.defaultFocus = true;  // the screen's focus starts on the first head
    // The inset of 5 on each side leaves the button's base colour visible as a frame around the
    // face.
    auto& face = AddWidget<UiImage>(world, "Face", {5, 5, kHead - 10, kHead - 10}, &b.gameObject());
    face.color = locked ? Color{22, 24, 34, 255} : Color{36, 40, 62, 255};
    face.cornerRadius = 10;
    // Takes no raycasts, so a press on the face reaches the button under it.
    face.raycastTarget = false;
    auto& art =
        AddWidget<FighterArtView>(world, "Art", {6, 6, kHead - 12, kHead - 12}, &b.gameObject());
    art.fighter = n;
    if (locked) {
        // A locked fighter is darkened but still drawn, with the lock over the lower right corner:
        // it starts at 52 and ends at 86, 6 units short of the edge.
        art.tint = {70, 70, 84, 255};
        auto& lock =
            AddWidget<UiImage>(world, "Lock", {kHead - 40, kHead - 40, 34, 34}, &b.gameObject());
        lock.image = PaintLockIcon(48);
        lock.raycastTarget = false;
    }
    return b.gameObject();
}

// Stacks a head's looks in one clear slot: plain, hero, enemy and, for a lockable fighter, locked.
// The number must be in the roster, because the results of FindFighter and Family are dereferenced
// directly.
void AddHead(World& world, GameObject& content, ButtonController& bc, int n) {
    const int i = n - 1;
    // Fighter numbers start at 1 but cells at 0. Fighter 7 has i = 6, so column 1 and row 1, which
    // puts its corner at 12 + 102 = 114 both ways.
    const Rect rect{kListPad + (i % kColumns) * (kHead + kHeadGap),
                    kListPad + static_cast<float>(i / kColumns) * (kHead + kHeadGap), kHead, kHead};
    auto& slot = AddWidget<UiImage>(world, "Head" + std::to_string(n), rect, &content);
    slot.color = kClear;
    slot.raycastTarget = false;
    const std::string stem(game::FindFighter(n)->fieldStem);
    ButtonController::FighterObjects& f = *bc.Family(n);

    // One action is copied to all three unlocked looks, so a head answers the same way whichever
    // of them is showing.
    auto pick = Call(bc, &ButtonController::SelectCharacter, n);
    GameObject& plain = AddHeadLook(world, slot.gameObject(), stem, n, kPanelLight, false);
    GameObject& hero = AddHeadLook(world, slot.gameObject(), stem + "G", n, kHeroColor, false);
    GameObject& enemy = AddHeadLook(world, slot.gameObject(), stem + "R", n, kEnemyColor, false);
    plain.GetComponent<UiButton>()->onPress = pick;
    hero.GetComponent<UiButton>()->onPress = pick;
    enemy.GetComponent<UiButton>()->onPress = pick;
    f.plain = plain.Ref();
    f.hero = hero.Ref();
    f.enemy = enemy.Ref();
    // Matches the portraits, where fighter 1 also starts as the player's choice.
    hero.SetActive(n == 1);
    enemy.SetActive(false);
    plain.SetActive(n != 1);
    if (game::IsLockable(n)) {
        GameObject& locked =
            AddHeadLook(world, slot.gameObject(), stem + "L", n, {40, 42, 54, 255}, true);
        BindLockedHead(*locked.GetComponent<UiButton>(), bc, n);
        f.locked = locked.Ref();
        // The first mode entry's lock refresh decides; until then a lockable head shows locked.
        plain.SetActive(false);
    }
}

// One fighter's portrait for one side: the standing figure over its name.
ObjectRef AddPortrait(World& world, GameObject& area, int n, bool enemySide,
                      SelectScreenLabels& labels) {
    // The portrait starts 52 units down, just under the area's coloured band, and fills the
    // remaining 452.
    const std::string stem(game::FindFighter(n)->fieldStem);
    // Opaque, so it covers the area's empty look.
    auto& p = AddWidget<UiImage>(world, stem + (enemySide ? "ShowE" : "Show"),
                                 {0, 52, kHeroArea.w, kHeroArea.h - 52}, &area);
    p.color = kAreaColor;
    p.cornerRadius = 22;
    p.raycastTarget = false;
    auto& art =
        AddWidget<FighterArtView>(world, "Art", {24, 18, kHeroArea.w - 48, 350}, &p.gameObject());
    art.fighter = n;
    art.kind = FighterArtView::Kind::Standing;
    art.mirrored = enemySide;
    auto& name = AddText(world, "Name", &p.gameObject(), {10, 378, kHeroArea.w - 20, 48},
                         std::string(DisplayName(n)), 30, TextAlign::Center, kWhite);
    if (enemySide) {
        // Indexed by the fighter number itself, not n - 1, so entry 0 is not filled here. Only the
        // enemy side is recorded.
        labels.enemyNames[static_cast<std::size_t>(n)] = RefTo(name);
        labels.enemyArt[static_cast<std::size_t>(n)] = RefTo(art);
    }
    // No enemy portrait starts active, so that area first shows its question mark and caption.
    p.gameObject().SetActive(!enemySide && n == 1);
    return p.gameObject().Ref();
}

// Builds the frame and empty look of one side. The portraits are added to the returned object
// afterwards and cover the question mark and caption, but not the band.
GameObject& AddPortraitArea(World& world, GameObject& parent, const char* name, Rect rect,
                            const char* label, Color color, ComponentRef<UiText>* caption) {
    auto& area = AddBox(world, name, &parent, rect, kAreaColor);
    area.raycastTarget = false;
    AddText(world, "Empty", &area.gameObject(), {0, 140, rect.w, 200}, "?", 160, TextAlign::Center,
            {60, 66, 96, 255})
        .shadow = false;
    // A null pointer means the side has no caption. Otherwise an empty text is made and its
    // reference handed back for the labels component.
    if (caption)
        *caption = RefTo(AddText(world, "Caption", &area.gameObject(), {10, 360, rect.w - 20, 80},
                                 "", kBodySize, TextAlign::Center, kMuted));
    auto& band = AddWidget<UiImage>(world, "Band", {0, 0, rect.w, 52}, &area.gameObject());
    band.color = color;
    band.cornerRadius = 22;
    band.raycastTarget = false;
    AddText(world, "Label", &area.gameObject(), {0, 0, rect.w, 52}, label, 28);
    return area.gameObject();
}

}  // namespace

void BuildSelectScreen(World& world, GameObject& root, ButtonController& bc) {
    auto& panel = AddScreen(world, "CharSelectPanel", &root, {8, 10, 20, 150});
    GameObject& p = panel.gameObject();
    bc.charSelectPanel = p.Ref();

    auto& title = AddText(world, "CharSelectText", &p, {340, 18, 600, 64}, "Select Player",
                          kTitleSize, TextAlign::Center, kGold);
    bc.charSelectText = RefTo(title);

    auto& back = AddButton(world, "CharBackButton", &p, {20, 18, 140, 64}, "BACK", kPanelLight,
                           Call(bc, &ButtonController::CharBackButton));
    back.labelSize = 26;
    back.cancel = true;

    // Created before the areas and portraits, because both write their text references into it.
    auto& labels = p.AddComponent<SelectScreenLabels>();
    labels.controller = RefTo(bc);
    GameObject& heroArea =
        AddPortraitArea(world, p, "HeroArea", kHeroArea, "PLAYER", kHeroColor, nullptr);
    GameObject& enemyArea = AddPortraitArea(world, p, "EnemyArea", kEnemyArea, "ENEMY", kEnemyColor,
                                            &labels.enemyCaption);

    // Rounds up so that a partly filled last row still counts: 12 fighters would give 16 / 5 = 3
    // rows, and 10 would give 14 / 5 = 2.
    const int rows = (kFighterCount + kColumns - 1) / kColumns;
    auto [list, content] = AddScrollList(world, "SelectScroll", &p, kListRect, {18, 20, 34, 235},
                                         "Heads", ListHeight(rows, kHead, kHeadGap, kListPad));
    bc.selectScroll = RefTo(list);

    // Each pass fills one fighter's entry: AddHead stores the head looks, and the two calls after
    // it store the portraits.
    for (int n = 1; n <= kFighterCount; ++n) {
        AddHead(world, content.gameObject(), bc, n);
        ButtonController::FighterObjects& f = *bc.Family(n);
        f.show = AddPortrait(world, heroArea, n, false, labels);
        f.showE = AddPortrait(world, enemyArea, n, true, labels);
    }

    // SELECT and FIGHT! share one rectangle, so only one of them should be active at a time.
    // SELECT comes first, as the enemy is still to be chosen.
    auto& select = AddButton(world, "CharSelectButton", &p, kGoButton, "SELECT", kSteel,
                             Call(bc, &ButtonController::ChangeToESelect));
    select.labelSize = 34;
    bc.charSelectButton = select.gameObject().Ref();
    auto& fight = AddButton(world, "CharFightButton", &p, kGoButton, "FIGHT!", kEmber,
                            Call(bc, &ButtonController::SelectFightButton));
    fight.labelSize = 34;
    fight.gameObject().SetActive(false);
    bc.charFightButton = fight.gameObject().Ref();

    // The finished screen starts hidden; the controller can reach it through charSelectPanel.
    p.SetActive(false);
}

}  // namespace content
