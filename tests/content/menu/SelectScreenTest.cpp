/*
 * Tests the select screen, where the player picks a hero and, in versus, an enemy. Most of the
 * picking rules are written as tables: Do turns a short text such as "pick 5" into a tap, Describe
 * turns the whole screen into one line of text, and PickingSequence compares that line after each
 * step. The remaining tests cover leaving the screen, the buttons of each mode, locked fighters
 * and the labels. Every test starts from a newly opened menu, so the steps of a case build only on
 * each other.
 */
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.hpp"
#include "content/menu/SelectScreenLabels.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/Roster.hpp"
#include "game/frontend/ButtonController.hpp"

using namespace ember;
using ember::game::ButtonController;

namespace {

// The stem is the base of a fighter's object names: alone it is the plain head, with G the hero
// look, with R the enemy look and with L the locked one. Fighter 5 gives "obrel" and "obrelG". The
// number must be in the roster, since the result of the search is used unchecked.
std::string Stem(int n) {
    return std::string(game::FindFighter(n)->fieldStem);
}

class SelectScreenTest : public MenuFixture {
  protected:
    void SetUp() override { OpenMenu(); }

    // "pick N", "select", "back", "versus", "endless"
    void Do(const std::string& step) {
        std::istringstream in(step);
        std::string verb;
        // Steps without a number leave this at 0, and only "pick" uses it.
        int n = 0;
        in >> verb >> n;
        // Each look of a head is an object of its own, so the tap must go to the one shown now.
        // While 5 is the hero, "pick 5" taps "obrelG". A locked head falls through to its plain
        // name, which Tap then reports as not shown.
        if (verb == "pick")
            Tap(Stem(n) + (Shown(Stem(n) + "G") ? "G" : Shown(Stem(n) + "R") ? "R" : ""));
        else if (verb == "select")
            Tap("CharSelectButton");
        else if (verb == "back")
            Tap("CharBackButton");
        else if (verb == "versus")
            Tap("VersusButton");
        else if (verb == "endless")
            Tap("EndlessButton");
        else
            ADD_FAILURE() << "unknown step " << step;
    }

    // Heads in the hero (G) and enemy (R) look, hero (P) and enemy (E) portraits shown, title.
    std::string Describe() const {
        auto& bc = Controller();
        std::string g, r, p, e;
        auto add = [](std::string& list, int n) {
            if (!list.empty()) list += ',';
            list += std::to_string(n);
        };
        for (int n = 1; n <= game::kFighterCount; ++n) {
            const ButtonController::FighterObjects& f = *bc.Family(n);
            // Counts the looks that are switched on among the four; a reference without an object
            // counts as off.
            int looks = 0;
            for (const ObjectRef* look : {&f.plain, &f.hero, &f.enemy, &f.locked})
                looks += look->Get() && look->Get()->ActiveSelf();
            // The negative number makes the text differ from every expected line. If fighter 3
            // showed two looks, the G list would contain -3.
            if (looks != 1) add(g, -n);  // a head must show exactly one look
            // ActiveSelf ignores hidden parents, so the state can still be read after the panel
            // has closed. The case that leaves for the main menu relies on this when it expects
            // the start state there.
            if (f.hero.Get()->ActiveSelf()) add(g, n);
            if (f.enemy.Get()->ActiveSelf()) add(r, n);
            if (f.show.Get()->ActiveSelf()) add(p, n);
            if (f.showE.Get()->ActiveSelf()) add(e, n);
        }
        return "G[" + g + "] R[" + r + "] P[" + p + "] E[" + e + "] " + Text("CharSelectText");
    }
};

struct PickCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> steps;  // step, state after it
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
};

class PickingSequence : public SelectScreenTest, public ::testing::WithParamInterface<PickCase> {};

// A mismatch does not end the case, so later steps are still compared, and the trace names the
// step that went wrong.
TEST_P(PickingSequence, LooksPortraitsAndTitleAfterEachStep) {
    for (const auto& [step, expected] : GetParam().steps) {
        SCOPED_TRACE(step);
        Do(step);
        EXPECT_EQ(Describe(), expected);
    }
}

// On entry fighter 1 is already the hero, and no enemy is shown until the enemy pick is reached.
const char* const kStart = "G[1] R[] P[1] E[] Select Player";

// One head can show only one look, so when both sides hold the same fighter the side being picked
// wins. With 5 as hero and enemy, the enemy pick reads G[] R[5], and going back turns it into G[5]
// R[], while both portraits stay. The other pick is only covered, not lost: with enemy 7, picking
// hero 7 gives R[], and picking hero 2 next brings R[7] back. The first "select" preselects enemy
// 10, and a later one keeps the enemy already picked.
INSTANTIATE_TEST_SUITE_P(
    SelectScreen, PickingSequence,
    ::testing::Values(PickCase{"FirstVisitShowsEnemyTen",
                               {{"versus", kStart},
                                {"pick 5", "G[5] R[] P[5] E[] Select Player"},
                                {"select", "G[5] R[10] P[5] E[10] Select Enemy"}}},
                      PickCase{"HeroTenAgainstTheFirstEnemy",
                               {{"versus", kStart},
                                {"pick 10", "G[10] R[] P[10] E[] Select Player"},
                                {"select", "G[] R[10] P[10] E[10] Select Enemy"}}},
                      PickCase{"TenIsNoEnemyBeforeTheFirstEnemyPick",
                               {{"versus", kStart},
                                {"pick 10", "G[10] R[] P[10] E[] Select Player"},
                                {"pick 5", "G[5] R[] P[5] E[] Select Player"}}},
                      PickCase{"EnemyPickOfTheHerosHead",
                               {{"versus", kStart},
                                {"pick 5", "G[5] R[] P[5] E[] Select Player"},
                                {"select", "G[5] R[10] P[5] E[10] Select Enemy"},
                                {"pick 5", "G[] R[5] P[5] E[5] Select Enemy"},
                                {"pick 7", "G[5] R[7] P[5] E[7] Select Enemy"}}},
                      PickCase{"BackWithTheSameFighterOnBothSides",
                               {{"versus", kStart},
                                {"pick 5", "G[5] R[] P[5] E[] Select Player"},
                                {"select", "G[5] R[10] P[5] E[10] Select Enemy"},
                                {"pick 5", "G[] R[5] P[5] E[5] Select Enemy"},
                                {"back", "G[5] R[] P[5] E[5] Select Player"}}},
                      PickCase{"HeroPickedAgainAfterTheEnemy",
                               {{"versus", kStart},
                                {"pick 5", "G[5] R[] P[5] E[] Select Player"},
                                {"select", "G[5] R[10] P[5] E[10] Select Enemy"},
                                {"pick 7", "G[5] R[7] P[5] E[7] Select Enemy"},
                                {"back", "G[5] R[7] P[5] E[7] Select Player"},
                                {"pick 4", "G[4] R[7] P[4] E[7] Select Player"},
                                {"pick 7", "G[7] R[] P[7] E[7] Select Player"},
                                {"pick 2", "G[2] R[7] P[2] E[7] Select Player"}}},
                      PickCase{"SecondEnemyPickKeepsTheEarlierEnemy",
                               {{"versus", kStart},
                                {"pick 5", "G[5] R[] P[5] E[] Select Player"},
                                {"select", "G[5] R[10] P[5] E[10] Select Enemy"},
                                {"pick 7", "G[5] R[7] P[5] E[7] Select Enemy"},
                                {"back", "G[5] R[7] P[5] E[7] Select Player"},
                                {"select", "G[5] R[7] P[5] E[7] Select Enemy"},
                                {"pick 8", "G[5] R[8] P[5] E[8] Select Enemy"}}},
                      PickCase{"LeavingForgetsThePicks",
                               {{"versus", kStart},
                                {"pick 5", "G[5] R[] P[5] E[] Select Player"},
                                {"select", "G[5] R[10] P[5] E[10] Select Enemy"},
                                {"pick 7", "G[5] R[7] P[5] E[7] Select Enemy"},
                                {"back", "G[5] R[7] P[5] E[7] Select Player"},
                                {"back", kStart},
                                {"versus", kStart}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectScreenTest, BackFromTheHeroPickLeavesForTheMenuScrolledToTheTop) {
    Do("versus");
    Do("pick 8");
    auto* list = Controller().selectScroll.Get();
    world.GetSystem<UiSystem>()->Wheel(list->ScreenRect().Center(), -20);
    Step();
    // Makes sure the wheel really moved the list; otherwise the check for position 1 after going
    // back would prove nothing.
    ASSERT_LT(list->verticalNormalizedPosition, 1.0f);
    Do("back");
    EXPECT_TRUE(Shown("MainMenuPanel"));
    EXPECT_FALSE(Shown("CharSelectPanel"));
    EXPECT_EQ(list->verticalNormalizedPosition, 1.0f);
    EXPECT_EQ(Controller().currentMenuState, ButtonController::MenuState::Main);
    // The pick of 8 is dropped on leaving, and both sides return to their starting values, 1 and
    // 10.
    EXPECT_EQ(Controller().selectedHero, 1);
    EXPECT_EQ(Controller().selectedEnemy, 10);
}

TEST_F(SelectScreenTest, ModeEntriesShowTheirButtons) {
    Do("endless");
    // Endless has no enemy pick, so the fight button is there at once, while versus first shows
    // the button that leads on to the enemy.
    EXPECT_TRUE(Shown("CharFightButton"));
    EXPECT_FALSE(Shown("CharSelectButton"));
    Do("back");
    Do("versus");
    EXPECT_TRUE(Shown("CharSelectButton"));
    EXPECT_FALSE(Shown("CharFightButton"));
    // The mode is that of the last entry, versus, so the earlier endless entry must not linger.
    EXPECT_EQ(game.selection.mode, 2);
}

TEST_F(SelectScreenTest, LockRefreshShowsBoughtFightersPlain) {
    // Written after the menu has opened, so entering versus has to look at the store again. A
    // fighter counts as bought when the key "B" plus its number exists, which is why the 0 stored
    // for 45 unlocks it too.
    SavedStore().SetInt("B3", 3);
    SavedStore().SetInt("B45", 0);  // any value counts
    Do("versus");
    for (int n = 1; n <= game::kFighterCount; ++n) {
        SCOPED_TRACE(n);
        if (!game::IsLockable(n)) continue;
        const bool bought = n == 3 || n == 45;
        // The locked and the plain head must swap together: for 3 "peskoL" is hidden and "pesko"
        // shown, and for a lockable fighter without a key it is the other way round.
        EXPECT_EQ(Shown(Stem(n) + "L"), !bought);
        EXPECT_EQ(Shown(Stem(n)), bought);
    }
    // Written out as literal names, so this check does not depend on Stem.
    EXPECT_TRUE(Shown("pesko"));
    EXPECT_TRUE(Shown("nyssel"));
}

TEST_F(SelectScreenTest, TheEnemyPortraitOfAMirrorPickIsMarked) {
    auto& labels = *Object("CharSelectPanel").GetComponent<content::SelectScreenLabels>();
    // The list is indexed by the fighter number itself, with no shift by one.
    auto enemyName = [&](int n) { return labels.enemyNames[static_cast<std::size_t>(n)]->text; };
    Do("versus");
    EXPECT_EQ(labels.enemyCaption->text, "Picked after SELECT");
    Do("pick 5");
    Do("select");
    // The hero is 5 as well, so the enemy's name gets a mark to tell the two portraits apart.
    // Picking 7 afterwards shows a plain name, as the sides differ again.
    Do("pick 5");
    EXPECT_EQ(enemyName(5), "Obrel (Shadow)");
    Do("pick 7");
    EXPECT_EQ(enemyName(7), "Lenmar");
    // The first step returns to the hero pick and the second to the main menu, where the endless
    // button can be tapped.
    Do("back");
    Do("back");
    Do("endless");
    EXPECT_EQ(labels.enemyCaption->text, "Random opponents,\none after another");
}

}  // namespace
