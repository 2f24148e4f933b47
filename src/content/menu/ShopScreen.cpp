/*
 * Builds the shop panel with its scrolling list of lockable fighters, and the dialog that confirms
 * a purchase or reports too few coins. Nothing here decides or pays: buttons are bound to
 * ButtonController methods, and handles to the panels, amount lines and row buttons are stored in
 * the controller for later use. Panel and dialog are left inactive. The dialog hangs under the
 * root instead of the shop panel, because the select screen has its own confirm face in it.
 */
#include <string>

#include "content/DisplayNames.hpp"
#include "content/art/CoinPainter.hpp"
#include "content/menu/FighterArtView.hpp"
#include "content/menu/MenuArt.hpp"
#include "content/menu/MenuScreens.hpp"
#include "content/menu/MenuWidgets.hpp"
#include "content/menu/OfferedFighterView.hpp"
#include "content/menu/StoryMapArt.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "game/data/Roster.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/frontend/Unlocking.hpp"

namespace content {

using namespace ember;
using namespace menu_ui;
using game::ButtonController;
using game::kFighterCount;

namespace {

// Rows in two columns fill the wide screen; the list ends above the banner ad.
constexpr Rect kListRect{40, 100, 1200, 508};
constexpr int kColumns = 2;
constexpr float kPad = 12, kGap = 14;
// Two columns share what the pads and the gap leave: (1200 - 24 - 14) / 2 = 581 wide.
constexpr float kRowW = (kListRect.w - 2 * kPad - (kColumns - 1) * kGap) / kColumns;
constexpr float kRowH = 112;
constexpr Color kOwned{46, 126, 78, 255};
constexpr Rect kDialogRect{320, 130, 640, 460};

// Lays out an optional label, a coin and an amount from left to right and returns the amount text,
// so the caller can store it for later updates. Positions follow from at.x, size and fixed widths;
// at.w is not read. For {60, 228, 400, 48} with size 40 and a label, the coin sits at x 230, y 232
// and the amount starts at x 278.
ComponentRef<UiText> AddCoinLine(World& world, GameObject& parent, const std::string& name, Rect at,
                                 const char* label, float size) {
    if (label) {
        AddText(world, name + "Label", &parent, {at.x, at.y, 170, at.h}, label, kBodySize,
                TextAlign::Left, kMuted);
        at.x += 170;
    }
    auto& coin = AddWidget<UiImage>(world, name + "Coin",
                                    {at.x, at.y + (at.h - size) / 2, size, size}, &parent);
    coin.image = PaintCoin(64);
    coin.raycastTarget = false;
    return RefTo(AddText(world, name, &parent, {at.x + size + 8, at.y, 200, at.h},
                         game::CoinText(0), size * 0.85f, TextAlign::Left, kGold));
}

void AddRow(World& world, GameObject& content, ButtonController& bc, int n, int slot) {
    const std::string stem(game::FindFighter(n)->fieldStem);
    const Rect rect{kPad + (slot % kColumns) * (kRowW + kGap),
                    kPad + static_cast<float>(slot / kColumns) * (kRowH + kGap), kRowW, kRowH};
    auto& row = AddBox(world, stem + "Row", &content, rect);
    row.cornerRadius = 18;
    row.raycastTarget = false;  // a drag that starts on a row scrolls the list
    GameObject& r = row.gameObject();

    auto& frame = AddBox(world, "HeadFrame", &r, {14, 12, 88, 88}, kPanelLight);
    frame.cornerRadius = 14;
    frame.raycastTarget = false;
    auto& head = AddWidget<FighterArtView>(world, "Head", {18, 16, 80, 80}, &r);
    head.fighter = n;
    AddText(world, "Name", &r, {118, 10, 270, 44}, std::string(DisplayName(n)), 28, TextAlign::Left,
            kWhite);
    auto& coin = AddWidget<UiImage>(world, "Coin", {118, 62, 34, 34}, &r);
    coin.image = PaintCoin(64);
    coin.raycastTarget = false;
    AddText(world, "Price", &r, {160, 58, 200, 42}, game::CoinText(game::FighterCost(n)), 28,
            TextAlign::Left, kGold);

    // BUY and OWNED take the same rectangle, so one of the two has to be inactive. The row starts
    // as not owned; both handles go to the controller's entry for this fighter so that they can be
    // swapped.
    auto& buy = AddButton(world, stem + "BuyBtn", &r, {kRowW - 180, 22, 164, 68}, "BUY", kEmber,
                          Call(bc, &ButtonController::OpenSelectBuyScreen, n));
    auto& owned = AddBox(world, stem + "UnlockBtn", &r, {kRowW - 180, 22, 164, 68}, kOwned);
    owned.cornerRadius = 16;
    owned.raycastTarget = false;
    auto& check = AddWidget<UiImage>(world, "Check", {12, 14, 40, 40}, &owned.gameObject());
    check.image = PaintCheckIcon(48);
    check.raycastTarget = false;
    AddText(world, "Owned", &owned.gameObject(), {52, 0, 104, 68}, "OWNED", 24);
    owned.gameObject().SetActive(false);

    ButtonController::FighterObjects& f = *bc.Family(n);
    f.buyBtn = buy.gameObject().Ref();
    f.unlockBtn = owned.gameObject().Ref();
}

// The fighters are counted first because the scroll list needs its content height when it is made.
void BuildShopList(World& world, GameObject& panel, ButtonController& bc) {
    int slots = 0;
    for (int n = 1; n <= kFighterCount; ++n) slots += game::IsLockable(n) ? 1 : 0;
    // Rounds up so that a half-filled last line still gets its height: 5 fighters make (5 + 1) / 2
    // = 3 lines.
    const int lines = (slots + kColumns - 1) / kColumns;
    UiImage& content = AddScrollList(world, "ShopScroll", &panel, kListRect, {18, 20, 34, 200},
                                     "ShopRows", ListHeight(lines, kRowH, kGap, kPad))
                           .content;
    // slot grows only for fighters that get a row, which keeps the grid free of holes.
    int slot = 0;
    for (int n = 1; n <= kFighterCount; ++n)
        if (game::IsLockable(n)) AddRow(world, content.gameObject(), bc, n, slot++);
}

// The offered fighter's head and name, as the shop confirm and the not-enough box show it.
void AddOfferedFighter(World& world, GameObject& parent, ButtonController& bc, float y,
                       const std::string& id) {
    auto& frame = AddBox(world, "OfferFrame", &parent, {40, y, 110, 110}, kPanelLight);
    frame.cornerRadius = 16;
    frame.raycastTarget = false;
    // The name starts empty and is linked to the view below along with the controller, since the
    // offered fighter isn't known while building.
    auto& name = AddText(world, id + "OfferName", &parent, {170, y + 30, 430, 50}, "", 36,
                         TextAlign::Left, kWhite);
    auto& view = AddWidget<OfferedFighterView>(world, "OfferHead", {46, y + 6, 98, 98}, &parent);
    view.controller = ComponentRef<ButtonController>(bc.Object(), &bc);
    view.nameText = RefTo(name);
}

// Makes one face of the dialog: a clear layer as large as the dialog, with a title. The faces lie
// on top of each other, so they start inactive and one is meant to show at a time; the caller
// fills the returned object and stores its handle.
GameObject& AddBackground(World& world, GameObject& dialog, const char* name, const char* title,
                          Color titleColor) {
    auto& bg = AddBox(world, name, &dialog, {0, 0, kDialogRect.w, kDialogRect.h});
    bg.color = kClear;
    bg.raycastTarget = false;
    AddText(world, "Title", &bg.gameObject(), {0, 18, kDialogRect.w, 60}, title, kTitleSize,
            TextAlign::Center, titleColor);
    bg.gameObject().SetActive(false);
    return bg.gameObject();
}

// Both confirm faces use the same two controller methods, so a purchase takes the same path from
// the shop and from the select screen. id keeps the button names apart.
void AddConfirmButtons(World& world, GameObject& bg, ButtonController& bc, const std::string& id) {
    AddButton(world, id + "BuyButton", &bg, {60, 360, 240, 72}, "BUY", kEmber,
              Call(bc, &ButtonController::BuyScreenUnlockButton));
    AddButton(world, id + "CancelButton", &bg, {340, 360, 240, 72}, "CANCEL", kPanelLight,
              Call(bc, &ButtonController::CloseBuyScreen))
        .cancel = true;
}

void BuildUnlockDialog(World& world, GameObject& root, ButtonController& bc) {
    auto& cover = AddScreen(world, "OverlaySelectScrn", &root, {0, 0, 0, 170});
    cover.order = kDialogOrder;
    cover.gameObject().SetActive(false);
    bc.overlaySelectScrn = cover.gameObject().Ref();

    auto& dialog = AddBox(world, "SelCharUnlockPanel", &root, kDialogRect);
    // One step above the cover, or the dark layer would lie over the dialog and its buttons.
    dialog.order = kDialogOrder + 1;
    GameObject& d = dialog.gameObject();
    d.SetActive(false);
    bc.selCharUnlockPanel = d.Ref();

    // The shop's confirm background.
    GameObject& shop = AddBackground(world, d, "UnlockBackground", "Unlock Fighter?", kGold);
    AddOfferedFighter(world, shop, bc, 96, "Shop");
    bc.unBoxMoneyHaveText =
        AddCoinLine(world, shop, "UnBoxMoneyHaveText", {60, 228, 400, 48}, "You have", 40);
    bc.unBoxCostText = AddCoinLine(world, shop, "UnBoxCostText", {60, 286, 400, 48}, "Price", 40);
    AddConfirmButtons(world, shop, bc, "Shop");
    bc.unlockBackground = shop.Ref();

    // The select screen's confirm background, with the offered fighter standing.
    GameObject& sel = AddBackground(world, d, "SelUnlockBackground", "Unlock Fighter?", kGold);
    auto& stage = AddBox(world, "OfferStage", &sel, {40, 90, 190, 250}, kPanelLight);
    stage.raycastTarget = false;
    // Every lockable fighter gets a standing figure in the same spot, built hidden; the handle in
    // its Family entry lets the one on offer be shown.
    for (int n = 1; n <= kFighterCount; ++n) {
        if (!game::IsLockable(n)) continue;
        const std::string stem(game::FindFighter(n)->fieldStem);
        auto& offer =
            AddWidget<FighterArtView>(world, stem + "U", {10, 14, 170, 226}, &stage.gameObject());
        offer.fighter = n;
        offer.kind = FighterArtView::Kind::Standing;
        offer.gameObject().SetActive(false);
        bc.Family(n)->offer = offer.gameObject().Ref();
    }
    auto& selName =
        AddText(world, "SelOfferName", &sel, {256, 100, 360, 50}, "", 34, TextAlign::Left, kWhite);
    // Zero-sized because the standing figure already shows the fighter; the view is here for the
    // name text it is linked to.
    auto& selView = AddWidget<OfferedFighterView>(world, "SelOfferHead", {0, 0, 0, 0}, &sel);
    selView.controller = ComponentRef<ButtonController>(bc.Object(), &bc);
    selView.nameText = RefTo(selName);
    bc.selUnlockMoneyHaveText =
        AddCoinLine(world, sel, "SelUnlockMoneyHaveText", {256, 176, 360, 48}, "You have", 36);
    bc.selUnlockCostText =
        AddCoinLine(world, sel, "SelUnlockCostText", {256, 234, 360, 48}, "Price", 36);
    AddConfirmButtons(world, sel, bc, "Sel");
    bc.selUnlockBackground = sel.Ref();

    // Not enough coins: the price and the balance, and the way out.
    GameObject& cant =
        AddBackground(world, d, "CantUnlockBackground", "Not Enough Coins", {255, 128, 96, 255});
    AddOfferedFighter(world, cant, bc, 96, "Cant");
    bc.notEnoughHaveText =
        AddCoinLine(world, cant, "NotEnoughHaveText", {60, 220, 400, 44}, "You have", 36);
    bc.notEnoughCostText =
        AddCoinLine(world, cant, "NotEnoughCostText", {60, 270, 400, 44}, "Price", 36);
    AddText(world, "Hint", &cant, {0, 318, kDialogRect.w, 34}, "Win fights to earn more coins.",
            kSmallSize + 2, TextAlign::Center, kMuted);
    AddButton(world, "CloseNotEnoughButton", &cant, {200, 360, 240, 72}, "CLOSE", kPanelLight,
              Call(bc, &ButtonController::CloseNotEnoughScreen))
        .cancel = true;
    bc.cantUnlockBackground = cant.Ref();
}

}  // namespace

void BuildShopScreen(World& world, GameObject& root, ButtonController& bc) {
    auto& panel = AddScreen(world, "ShopPanel", &root, {8, 10, 20, 150});
    GameObject& p = panel.gameObject();
    bc.shopPanel = p.Ref();
    AddText(world, "ShopTitle", &p, {340, 18, 600, 64}, "Shop", kTitleSize, TextAlign::Center,
            kGold);
    auto& back = AddButton(world, "ShopBackButton", &p, {20, 18, 140, 64}, "BACK", kPanelLight,
                           Call(bc, &ButtonController::ShopBackButton));
    back.labelSize = 26;
    back.cancel = true;
    BuildShopList(world, p, bc);
    p.SetActive(false);
    BuildUnlockDialog(world, root, bc);
}

// Gives a locked portrait the same action as the shop's BUY button, so both lead to the same
// offer.
void BindLockedHead(UiButton& lockedLook, ButtonController& bc, int fighter) {
    lockedLook.onPress = Call(bc, &ButtonController::OpenSelectBuyScreen, fighter);
}

}  // namespace content
