/*
 * Checks which stages the story map opens, which enemy each stage button selects, and how the menu
 * comes back after a story fight. Open writes the stage keys before the menu starts, and Reached
 * reads the result back from the tiles rather than from the store. The longer tests play a whole
 * round trip with a bot: map, fighter selection, fight scene, result box and menu scene. That trip
 * shows that a win opens the next stage and pays coins, and that the rate popup appears only then.
 */
#include <string>
#include <vector>

#include "MenuFixture.hpp"
#include "content/menu/StoryStages.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/services/RatePopupService.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/UiElement.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/fight/HeroAutoplay.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using ember::game::ButtonController;

namespace {

class StoryMapTest : public MenuFixture {
  protected:
    // Writes a key for each listed stage and saves before the menu opens. Stage 1 needs no key, so
    // an empty list stands for a player who has won nothing.
    void Open(const std::vector<int>& stageKeys) {
        for (int n : stageKeys) SavedStore().SetInt(game::StageKey(n), n);
        SavedStore().Save();
        OpenMenu();
    }
    // Stages shown as reached, judged by what is on the map (on tile shown, off tile hidden).
    std::vector<int> Reached() const {
        // From stage 2 on exactly one of the two tiles must be visible, so a stage showing both or
        // neither fails here whatever list the caller expects.
        std::vector<int> reached;
        for (int n = 1; n <= content::kStageCount; ++n) {
            const std::string s = std::to_string(n);
            const bool on = Shown("MapOnBtn" + s);
            if (n == 1)
                EXPECT_TRUE(on) << "nothing locks the first stage";
            else
                EXPECT_NE(on, Shown("MapOffBtn" + s)) << "stage " << n << " shows one tile";
            if (on) reached.push_back(n);
        }
        return reached;
    }
    // From the main menu: stage 11 (fighter 1) with the demo bot at the hero's controls, through
    // the fight scene to its result box and back by the box's button to the menu's start.
    void PlayStageEleven(const std::string& heroHead, bool expectWin) {
        Tap("StoryButton");
        Tap("MapOnBtn11");
        Tap(heroHead);
        Tap("CharFightButton");
        auto& bot = world.CreateObject("DemoBot");
        bot.AddComponent<game::HeroAutoplay>();
        // The fight runs in another scene, and without this the bot would be destroyed when that
        // scene loads.
        world.DontDestroyOnLoad(bot.Ref());
        const char* box = expectWin ? "WinBox" : "LoseBox";
        // At most 14400 steps, so a fight that never ends or ends the other way fails instead of
        // hanging the run.
        for (int i = 0; i < 60 * 240; ++i) {
            Step();
            // Find comes before Shown, so that Shown is asked only about a box that exists in the
            // current scene.
            if (world.CurrentScene() == "FightScene" && world.Find(box) && Shown(box)) break;
        }
        ASSERT_TRUE(world.Find(box) && Shown(box)) << "the fight did not end with " << box;
        // The bot was kept across scene loads, so it has to be removed by hand or it would follow
        // into the menu.
        world.Destroy(bot.Ref());
        Tap(expectWin ? "WinBackButton" : "BackMapButton");
        // The scene change takes some steps after the button; the loop stops as soon as the menu
        // scene is current and gives up after 120.
        for (int i = 0; i < 120 && world.CurrentScene() != "MenuScene"; ++i) Step();
        ASSERT_EQ(world.CurrentScene(), "MenuScene");
        Step();  // the menu's start
    }
    // The tile lies wholly inside the map's view.
    bool InView(const std::string& name) const {
        // Only top and bottom are compared, since the map scrolls vertically. A tile that touches
        // the edge still counts as inside.
        const Rect view = Object("MapScroll").GetComponent<UiElement>()->ScreenRect();
        const Rect tile = Object(name).GetComponent<UiElement>()->ScreenRect();
        return tile.y >= view.y && tile.y + tile.h <= view.y + view.h;
    }
};

TEST_F(StoryMapTest, EachStageIsJudgedByItsOwnKeyWhateverItsValue) {
    SavedStore().SetInt("M5", 0);  // the value is never read
    Open({});
    Tap("StoryButton");
    EXPECT_TRUE(Shown("MapScreen"));
    EXPECT_FALSE(Shown("MainMenuPanel"));
    // Stage 5 is open while 2, 3 and 4 are not: a key opens its own stage only, and gaps are not
    // filled in.
    EXPECT_EQ(Reached(), (std::vector<int>{1, 5}));
    EXPECT_EQ(Text("MapProgress"), "2 of 47 stages open");
    EXPECT_EQ(game.selection.mode, 1);

    Tap("MapOnBtn5");
    EXPECT_TRUE(Shown("CharSelectPanel"));
    EXPECT_FALSE(Shown("MapScreen"));
    EXPECT_TRUE(Shown("CharFightButton"));
    EXPECT_FALSE(Shown("CharSelectButton"));
    EXPECT_EQ(game.selection.chosenEnemy, 6) << "stage 5 fights fighter 6";
}

TEST_F(StoryMapTest, AFreshStoreOpensOnlyTheFirstStage) {
    Open({});
    Tap("StoryButton");
    EXPECT_EQ(Reached(), std::vector<int>{1});
    EXPECT_EQ(Text("MapProgress"), "1 of 47 stages open");
    EXPECT_TRUE(InView("MapOnBtn1"));
}

TEST_F(StoryMapTest, StageButtonsCarryTheStageOrder) {
    std::vector<int> all;
    for (int n = 2; n <= content::kStageCount; ++n) all.push_back(n);
    Open(all);
    Tap("StoryButton");
    EXPECT_TRUE(InView("MapOnBtn47")) << "the map opens at the furthest stage";
    EXPECT_FALSE(InView("MapOnBtn1"));
    struct Binding {
        int stage, enemy;
    };
    // The stages around the change in the order: stage 10 fights fighter 11, stage 11 goes back to
    // fighter 1, and stage 12 fights fighter 12. A plain "stage plus one" would fail from stage 11
    // on.
    for (Binding b : {Binding{1, 2}, {10, 11}, {11, 1}, {12, 12}, {13, 13}, {47, 47}}) {
        SCOPED_TRACE(b.stage);
        Tap("MapOnBtn" + std::to_string(b.stage));
        EXPECT_EQ(game.selection.chosenEnemy, b.enemy);
        Tap("CharBackButton");  // back to the map in story mode
        EXPECT_TRUE(Shown("MapScreen"));
        EXPECT_FALSE(Shown("CharSelectPanel"));
    }
    Tap("MapBackButton");
    EXPECT_TRUE(Shown("MainMenuPanel"));
    EXPECT_FALSE(Shown("MapScreen"));
}

// Stage 11 against fighter 1 with the demo bot at the hero's controls, through the fight scene
// and its result box, back to the menu scene.
struct FightCase {
    // The hero decides the outcome the bot is expected to reach against fighter 1: 47 has to win
    // and 2 has to lose.
    const char* name;
    int hero;
    bool won;
    friend void PrintTo(const FightCase& c, std::ostream* os) { *os << c.name; }
};

class MapAfterAStoryFight : public StoryMapTest, public ::testing::WithParamInterface<FightCase> {};

TEST_P(MapAfterAStoryFight, ReopensTheMapSilentlyWithTheStageItOpened) {
    const FightCase& c = GetParam();
    std::vector<int> open;
    // Keys up to 11 make stage 11 the furthest one open, so stage 12 can only appear through the
    // win.
    for (int n = 2; n <= 11; ++n) open.push_back(n);
    // Marks fighter 47 as bought; otherwise a tap on it would bring up the unlock dialog instead
    // of picking it.
    SavedStore().SetInt("B47", 47);
    Open(open);
    PlayStageEleven(c.hero == 47 ? "korraxLimit" : "morlo", c.won);

    // Checked straight after the menu's first step, while a button sound started by the reopening
    // would still be playing.
    EXPECT_FALSE(Effects().isPlaying()) << "the reopening makes no button sound";
    EXPECT_TRUE(Shown("MapScreen"));
    EXPECT_FALSE(Shown("MainMenuPanel"));
    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Beating fighter 1, the enemy of stage 11, opens stage 12. After a loss the list must stay as
    // it was.
    if (c.won) expected.push_back(12);
    EXPECT_EQ(Reached(), expected);
    const std::string furthest = c.won ? "MapOnBtn12" : "MapOnBtn11";
    EXPECT_TRUE(InView(furthest)) << "the map scrolls to the stage ahead";
    if (c.won) {
        EXPECT_GT(game.progress.savedCoins, 0);
        EXPECT_EQ(Text("ShopCoinsUIText"), "x " + std::to_string(game.progress.savedCoins));
    }
    // The test never writes a balance itself, so the mere presence of the key shows that the fight
    // paid something.
    EXPECT_EQ(SavedStore().HasKey("coins"), c.won) << "a lost fight pays nothing";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MapAfterAStoryFight,
                         ::testing::Values(FightCase{"Won", 47, true}, FightCase{"Lost", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryMapTest, TheRatePopupWaitsForAWonFightAndOpensThePage) {
    std::vector<std::string> opened;
    RatePopupSettings settings;
    settings.url = "https://example.invalid/rate";
    auto& popup = RatePopupService::Install(world, settings, {}, [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The launches alone must not bring the popup up, which the check after Open confirms; the win
    // is what is still lacking.
    for (int i = 0; i < 3; ++i) popup.RecordLaunch();
    std::vector<int> open;
    for (int n = 2; n <= 11; ++n) open.push_back(n);
    SavedStore().SetInt("B47", 47);
    Open(open);
    EXPECT_FALSE(popup.IsShowing()) << "no fight won yet";
    PlayStageEleven("korraxLimit", true);
    ASSERT_TRUE(popup.IsShowing()) << "the menu's start after the first win";
    EXPECT_TRUE(Shown("MapScreen")) << "the popup comes over the reopened map";
    Tap("RatePopupRate");
    // Comparing the whole list also shows that the page was opened once and not twice.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/rate"});
    EXPECT_FALSE(popup.IsShowing());
    // The answer has to be kept in the store, where a later run can find it.
    EXPECT_EQ(SavedStore().GetInt(RatePopupService::kAnswerKey), 1);
}

}  // namespace
