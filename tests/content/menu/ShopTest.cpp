/*
 * Drives the shop and the unlock dialog through taps on a real menu scene, and checks what is
 * shown, what the controller holds and what reaches the store. Each test writes a balance to the
 * store, opens the menu so that it is picked up, taps a fighter and then buys, cancels or closes.
 * The dialog can be reached from the shop's rows and from the select screen, and the select screen
 * also has to swap or restore the picked fighter. The last test compares the coin pictures of the
 * scene with the painter's output.
 */
#include <string>
#include <vector>

#include "MenuFixture.hpp"
#include "content/art/CoinPainter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/data/Roster.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/frontend/ButtonController.hpp"

using namespace ember;
using ember::game::ButtonController;

namespace {

// Scene objects are named from this stem plus a suffix, such as "BuyBtn" for a shop row. The
// result of FindFighter is used unchecked, so n must be a fighter of the roster.
std::string Stem(int n) {
    return std::string(game::FindFighter(n)->fieldStem);
}

class ShopTest : public MenuFixture {
  protected:
    // A balance in the store before the menu opens, as a player who won fights has.
    void OpenWithCoins(int coins) {
        // The balance is written before OpenMenu because the menu takes its coins from the store
        // as it opens.
        SavedStore().SetInt(game::kCoinsKey, coins);
        SavedStore().Save();
        OpenMenu();
    }
    // Gives -1 for a key that is not there, which keeps "never written" apart from a stored 0,
    // such as the balance after spending everything.
    int Stored(const std::string& key) {
        return SavedStore().HasKey(key) ? SavedStore().GetInt(key) : -1;
    }
    // Which of the dialog's parts are up: cover, dialog and the three backgrounds.
    std::string Dialog() const {
        // Joins the names in the order of the list, so one string comparison checks the parts that
        // are up and also those that must not be. An empty result means that no dialog is open.
        std::string s;
        for (const char* part : {"OverlaySelectScrn", "SelCharUnlockPanel", "UnlockBackground",
                                 "SelUnlockBackground", "CantUnlockBackground"})
            if (Shown(part)) s += std::string(s.empty() ? "" : " ") + part;
        return s;
    }
    // Offer pictures shown on the select screen's confirm background.
    std::vector<int> OffersShown() const {
        // Asks for each picture's own active flag, so a picture left switched on is still found
        // after the dialog around it has closed. IsLockable comes first, so Object is asked only
        // for fighters that can be bought.
        std::vector<int> shown;
        for (int n = 1; n <= game::kFighterCount; ++n)
            if (game::IsLockable(n) && Object(Stem(n) + "U").ActiveSelf()) shown.push_back(n);
        return shown;
    }
};

TEST_F(ShopTest, FighterTwelveIsAffordableAtItsPriceAndNotOneCoinBelow) {
    struct Case {
        int balance;
        const char* dialog;
        const char* have;
        const char* cost;
        const char* name;
    };
    // Fighter 12 costs 200. A balance of 200 must give the confirm background and 199 the refusal,
    // so a change from "at least the price" to "more than the price" fails here. The two
    // backgrounds have their own text objects, hence the names in each case.
    for (Case c : {Case{200, "OverlaySelectScrn SelCharUnlockPanel UnlockBackground",
                        "UnBoxMoneyHaveText", "UnBoxCostText", "ShopOfferName"},
                   Case{199, "OverlaySelectScrn SelCharUnlockPanel CantUnlockBackground",
                        "NotEnoughHaveText", "NotEnoughCostText", "CantOfferName"}}) {
        SCOPED_TRACE(c.balance);
        SavedStore().SetInt(game::kCoinsKey, c.balance);
        SavedStore().Save();
        // Opened anew in each round so that the menu reads the balance just saved and no dialog is
        // left over from the round before.
        OpenMenu();
        Tap("ShopButton");
        Tap("voskarBuyBtn");
        EXPECT_EQ(Dialog(), c.dialog);
        EXPECT_EQ(Text(c.have), "x " + std::to_string(c.balance));
        EXPECT_EQ(Text(c.cost), "x 200");
        EXPECT_EQ(Text(c.name), "Voskar");
    }
}

TEST_F(ShopTest, BuyingAtAnEqualBalanceLeavesZeroAndSavesTheUnlock) {
    OpenWithCoins(200);
    Tap("ShopButton");
    Tap("voskarBuyBtn");
    Tap("ShopBuyButton");
    EXPECT_EQ(Dialog(), "");
    EXPECT_EQ(game.progress.savedCoins, 0);
    EXPECT_EQ(Text("ShopCoinsUIText"), "x 0");
    // The key is spelled out here although the setup uses kCoinsKey. Renaming the constant's value
    // would make this read -1, and would also cut players off from balances saved earlier.
    EXPECT_EQ(Stored("coins"), 0);
    EXPECT_EQ(Stored("B12"), 12);
    // The purchase has to save by itself; the unlock must not wait for some later save.
    EXPECT_FALSE(SavedStore().HasUnsavedWrites());
    EXPECT_TRUE(Shown("voskarUnlockBtn")) << "the row turns into its bought marker at once";
    EXPECT_FALSE(Shown("voskarBuyBtn"));

    // A later run shows the row bought from the store.
    OpenMenu();
    // Reads the object's own flag, as the shop is not open yet. Bought rows change only once the
    // shop opens.
    EXPECT_TRUE(Object("voskarBuyBtn").ActiveSelf()) << "the scene starts with every buy button";
    Tap("ShopButton");
    EXPECT_TRUE(Shown("voskarUnlockBtn"));
    EXPECT_FALSE(Shown("voskarBuyBtn"));
    EXPECT_TRUE(Shown("halrikBuyBtn")) << "rows not bought stay as they are";
}

TEST_F(ShopTest, OneCoinShortShowsPriceAndBalanceAndClosingChangesNothing) {
    OpenWithCoins(199);
    Tap("ShopButton");
    Tap("voskarBuyBtn");
    Tap("CloseNotEnoughButton");
    EXPECT_EQ(Dialog(), "");
    EXPECT_EQ(game.progress.savedCoins, 199);
    EXPECT_EQ(Text("ShopCoinsUIText"), "x 199");
    EXPECT_EQ(Stored("coins"), 199);
    EXPECT_EQ(Stored("B12"), -1);
    // Closing the dialog leaves the last offer in the controller. These stale values are why
    // BuyScreenUnlockButton has to check fighter and price again by itself.
    EXPECT_EQ(Controller().buyCharNum, 12);
    EXPECT_EQ(Controller().charCost, 200);
    EXPECT_TRUE(Shown("voskarBuyBtn"));
}

TEST_F(ShopTest, EveryRowShowsItsRosterPriceAndOpensTheDialogWithIt) {
    // The balance has to cover the dearest row, because the loop reads the texts of the confirm
    // background and not those of the refusal.
    OpenWithCoins(5000);
    Tap("ShopButton");
    for (int n = 1; n <= game::kFighterCount; ++n) {
        if (!game::IsLockable(n)) continue;
        SCOPED_TRACE(n);
        const std::string price = "x " + std::to_string(game::FighterCost(n));
        Tap(Stem(n) + "BuyBtn");
        EXPECT_EQ(Text("UnBoxCostText"), price);
        EXPECT_EQ(Text("UnBoxMoneyHaveText"), "x 5000");
        Tap("ShopCancelButton");
    }
    EXPECT_EQ(Stored("coins"), 5000) << "cancelling never pays";
    struct Price {
        int fighter;
        const char* text;
    };
    // The loop above takes its expected price from FighterCost, so it would follow a wrong roster
    // entry. These fixed prices pin the table itself.
    for (Price p : {Price{3, "x 20"}, {43, "x 2000"}, {47, "x 2000"}}) {
        Tap(Stem(p.fighter) + "BuyBtn");
        EXPECT_EQ(Text("UnBoxCostText"), p.text) << p.fighter;
        Tap("ShopCancelButton");
    }
}

// One row per side of the select screen. "look" and "portrait" name the objects that must be up
// after buying for that side, and PrintTo lets a failure report show the case's name.
struct SelectBuyCase {
    const char* name;
    bool enemyPick;
    const char* look;
    const char* portrait;
    friend void PrintTo(const SelectBuyCase& c, std::ostream* os) { *os << c.name; }
};

class BuyOnSelectScreen : public ShopTest, public ::testing::WithParamInterface<SelectBuyCase> {};

TEST_P(BuyOnSelectScreen, TheBoughtFighterBecomesThePickOfThatSide) {
    const SelectBuyCase& c = GetParam();
    OpenWithCoins(450);
    Tap("VersusButton");
    // Obrel, fighter 5, is picked first as hero. With enemyPick, CharSelectButton then moves on to
    // choosing the enemy, so the next tap counts for that side.
    Tap("obrel");
    if (c.enemyPick) Tap("CharSelectButton");
    Tap("voskarL");
    EXPECT_EQ(Dialog(), "OverlaySelectScrn SelCharUnlockPanel SelUnlockBackground");
    EXPECT_EQ(OffersShown(), std::vector<int>{12});
    EXPECT_EQ(Text("SelOfferName"), "Voskar");
    EXPECT_EQ(Text("SelUnlockMoneyHaveText"), "x 450");
    EXPECT_EQ(Text("SelUnlockCostText"), "x 200");
    Tap("SelBuyButton");
    EXPECT_EQ(Dialog(), "");
    EXPECT_TRUE(OffersShown().empty());
    EXPECT_TRUE(Shown(c.look));
    EXPECT_FALSE(Shown("voskarL"));
    EXPECT_TRUE(Shown(c.portrait));
    auto& bc = Controller();
    // Buying for the enemy must leave hero 5 alone. Buying for the hero makes it 12, and the enemy
    // stays at 10, which no tap here has chosen.
    EXPECT_EQ(bc.selectedHero, c.enemyPick ? 5 : 12);
    EXPECT_EQ(bc.selectedEnemy, c.enemyPick ? 12 : 10);
    EXPECT_EQ(Stored("B12"), 12);
    // 450 - 200 = 250, in the store and in the shop's text alike, even though the purchase was
    // made on the select screen.
    EXPECT_EQ(Stored("coins"), 250);
    EXPECT_EQ(Text("ShopCoinsUIText"), "x 250");
}

INSTANTIATE_TEST_SUITE_P(
    Sides, BuyOnSelectScreen,
    ::testing::Values(SelectBuyCase{"HeroPick", false, "voskarG", "voskarShow"},
                      SelectBuyCase{"EnemyPick", true, "voskarR", "voskarShowE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, CancellingOnTheSelectScreenKeepsThePicks) {
    OpenWithCoins(450);
    Tap("VersusButton");
    Tap("obrel");
    Tap("voskarL");
    Tap("SelCancelButton");
    EXPECT_EQ(Dialog(), "");
    EXPECT_TRUE(OffersShown().empty());
    EXPECT_TRUE(Shown("obrelG"));
    EXPECT_TRUE(Shown("obrelShow")) << "the previous pick's portrait is back";
    EXPECT_FALSE(Shown("voskarShow"));
    EXPECT_TRUE(Shown("voskarL"));
    EXPECT_EQ(Controller().selectedHero, 5);
    EXPECT_EQ(Stored("B12"), -1);

    // Not enough coins for Omni Halrik: the same way back, nothing bought.
    Tap("halrikOmniL");
    EXPECT_EQ(Dialog(), "OverlaySelectScrn SelCharUnlockPanel CantUnlockBackground");
    EXPECT_EQ(Text("NotEnoughCostText"), "x 2000");
    EXPECT_EQ(Text("NotEnoughHaveText"), "x 450");
    EXPECT_TRUE(OffersShown().empty()) << "no offer picture without a confirm";
    Tap("CloseNotEnoughButton");
    EXPECT_EQ(Dialog(), "");
    EXPECT_TRUE(Shown("obrelShow"));
    EXPECT_EQ(Stored("coins"), 450);
}

TEST_F(ShopTest, APurchaseThatCannotBePaidOrHasNoFighterChangesNothing) {
    // Only a confirm background offers the buy button; called any other way it pays nothing.
    OpenWithCoins(150);
    auto& bc = Controller();
    struct Case {
        int fighter;
        int cost;
    };
    // Each case is stopped by a different check. Fighter 12 at 200 is more than the 150 held;
    // fighter 5 at 0 could be paid but is not for sale; 0 and 48 are no fighters, and their price
    // of 100 is low enough that the balance cannot be what stops them.
    for (Case c : {Case{12, 200}, Case{5, 0}, Case{0, 100}, Case{48, 100}}) {
        SCOPED_TRACE(c.fighter);
        // The fields are set by hand because no sequence of taps leads to these offers.
        bc.buyCharNum = c.fighter;
        bc.charCost = c.cost;
        bc.BuyScreenUnlockButton();
        Step();
        EXPECT_EQ(game.progress.savedCoins, 150);
        EXPECT_EQ(Stored("coins"), 150);
        EXPECT_EQ(Dialog(), "");
    }
    EXPECT_EQ(Stored("B12"), -1);
    EXPECT_EQ(Stored("B5"), -1);
    EXPECT_EQ(Stored(""), -1);
}

}  // namespace

// The menus, the shop and the unlock dialog draw the same coin as the result boxes and ads.
TEST_F(ShopTest, EveryCoinOfTheMenusIsTheGameCoin) {
    OpenWithCoins(100);
    int coins = 0;
    for (GameObject* o : world.Objects()) {
        const auto* image = o->GetComponent<UiImage>();
        // An image element may have no picture set, and its width is read below.
        if (!image || o->name.find("Coin") == std::string::npos || !image->image) continue;
        SCOPED_TRACE(o->name);
        const int px = image->image->Width();
        // The reference coin is painted at the width of the picture found, so coins of different
        // sizes can all be compared pixel by pixel.
        EXPECT_EQ(image->image->Pixels(), content::PaintCoin(px)->Pixels());
        ++coins;
    }
    // Without a minimum the test would pass if the objects were renamed and the loop matched
    // nothing.
    EXPECT_GE(coins, 3) << "the balance pill, a shop row and the dialog's amounts";
}
