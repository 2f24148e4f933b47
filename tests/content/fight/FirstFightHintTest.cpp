/*
 * Checks the card shown over a fight for a first-time player: it holds the countdown, one press
 * takes it away, and that dismissal is stored. The fixture puts an in-memory store into the world
 * before a test opens the scene, so nothing saved earlier can hide the card. Tests open the scene,
 * step frames, press through the UI or input system, and read the result from the card object, the
 * countdown text, the saved key and the fight state. In that state, gameStart is true while the
 * countdown is still pending and turns false once it has run out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FightSceneFixture.hpp"
#include "content/fight/FirstFightHint.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiText.hpp"
#include "game/fight/HeroAutoplay.hpp"

using namespace ember;
using content::FirstFightHint;

namespace {

// The fight scene over a fresh store of its own, as a first launch has.
class FirstFightHintScene : public FightSceneFixture {
  public:
    FirstFightHintScene() { world.AddSystem<StoreService>(Store::OpenInMemory()); }

    // Objects already marked for destruction are skipped, so a card on its way out counts as gone.
    // A card under an inactive parent counts as hidden, and no card at all gives false.
    bool CardShown() {
        for (GameObject* o : world.Objects())
            if (o->name == FirstFightHint::kObjectName && !o->IsBeingDestroyed())
                return o->ActiveInHierarchy();
        return false;
    }
    std::string Countdown() { return Widget<UiText>("CountdownText").text; }
    float HeroX() { return Hero()->gameObject().GetComponent<Rigidbody2D>()->position().x; }
    // Asks for the key first, so a missing entry reads as not seen whatever GetInt would return
    // for it.
    bool Seen() {
        return progress.HasKey(FirstFightHint::kSeenKey) &&
               progress.GetInt(FirstFightHint::kSeenKey) == 1;
    }
    // The centre is read once, before the press, because the press itself may take the card away
    // and the release still needs the same point. Press and release get a frame each.
    void TapCard() {
        const Vec2 at = Button(FirstFightHint::kObjectName).ScreenRect().Center();
        ui().PointerDown(0, at);
        Step();
        ui().PointerUp(0, at);
        Step();
    }
};

TEST_F(FirstFightHintScene, HoldsTheCountdownUntilTappedThenIsSavedAsSeen) {
    Open(2, 2, 5);
    Step();
    ASSERT_TRUE(CardShown());
    const float heroX = HeroX();
    Step(600);  // ten seconds under the card
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(fight.gameStart) << "the countdown ran on under the card";
    EXPECT_EQ(Countdown(), "3");
    EXPECT_FLOAT_EQ(HeroX(), heroX);
    EXPECT_FALSE(Seen());

    TapCard();
    EXPECT_FALSE(CardShown());
    EXPECT_TRUE(Seen());
    // The whole countdown is still ahead: 3 s, give or take the frames of the tap.
    Step(170);
    // At 60 frames a second, 170 frames are about 2.83 s, just short of the three seconds; 20 more
    // make about 3.17 s, just past them.
    EXPECT_TRUE(fight.gameStart);
    Step(20);
    EXPECT_FALSE(fight.gameStart) << "the countdown did not resume";
}

// The press that takes the card away lands on nothing under it, wherever and however it comes.
struct DismissCase {
    const char* name;
    std::function<void(FirstFightHintScene&, bool down)> press;
};

class FirstFightHintPress : public FirstFightHintScene,
                            public ::testing::WithParamInterface<DismissCase> {
  public:
    void Press(bool down) { GetParam().press(*this, down); }
};

// Aims at the control beneath the card, not at the card, and uses pointer 0 for both halves so
// that the release matches the press.
void TapOver(FirstFightHintScene& s, const char* control, bool down) {
    const Vec2 at = s.Button(control).ScreenRect().Center();
    if (down)
        s.ui().PointerDown(0, at);
    else
        s.ui().PointerUp(0, at);
}

TEST_P(FirstFightHintPress, NeitherMovesNorPunchesTheHero) {
    Open(2, 2, 5);
    Step();
    ASSERT_TRUE(CardShown());
    // Held across the card's going and the whole countdown, then let go.
    world.input().BeginFrame();
    // The frame is driven by hand in a fixed order: begin input, press, key bindings, world step.
    // That way the press belongs to the very frame being stepped.
    Press(true);
    ui().ProcessKeyBindings(world);
    world.Step(kFrame);
    EXPECT_FALSE(CardShown()) << GetParam().name << " did not dismiss the card";
    Step(30);
    SkipCountdown();
    const float heroX = HeroX();
    // The press is still down while the fight is live, so one that had leaked through to an arrow
    // would shift the hero from heroX here.
    Step(20);
    world.input().BeginFrame();
    Press(false);
    ui().ProcessKeyBindings(world);
    world.Step(kFrame);
    Step(20);
    EXPECT_EQ(fight.horizontalInput, 0);
    EXPECT_NEAR(HeroX(), heroX, 1e-3f);
    EXPECT_EQ(fight.tally.heroPunches, 0);
}

// Test names may hold only letters, digits and underscores, so cases are named by index, Case0 and
// on, and the readable name goes into the failure message.
INSTANTIATE_TEST_SUITE_P(
    TapsKeysAndPads, FirstFightHintPress,
    ::testing::Values(
        DismissCase{"a tap over the left arrow",
                    [](FirstFightHintScene& s, bool d) { TapOver(s, "LeftButton", d); }},
        DismissCase{"a tap over the fist",
                    [](FirstFightHintScene& s, bool d) { TapOver(s, "PunchButton", d); }},
        DismissCase{"the right arrow key",
                    [](FirstFightHintScene& s, bool d) { s.world.input().SetKey(Key::Right, d); }},
        DismissCase{"the punch key",
                    [](FirstFightHintScene& s, bool d) { s.world.input().SetKey(Key::F, d); }},
        DismissCase{
            "the pad's punch button",
            [](FirstFightHintScene& s, bool d) { s.ui().PadButton(GamepadButton::South, d); }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(FirstFightHintScene, AFocusLossUnderTheCardLeavesTheFightPausedAfterIt) {
    Open(2, 2, 5);
    Step();
    world.input().BeginFrame();
    world.input().LoseFocus();
    world.Step(kFrame);
    ASSERT_TRUE(fight.gamePaused);
    ASSERT_TRUE(CardShown()) << "the pause box came up over the card";
    TapCard();
    // 300 frames are five seconds, longer than the whole countdown, so gameStart would be false by
    // now if time were running.
    Step(300);
    EXPECT_TRUE(Object("PauseBox").ActiveInHierarchy());
    EXPECT_TRUE(fight.gameStart) << "the countdown ran behind the pause box";
    EXPECT_EQ(world.time().timeScale, 0);
}

TEST_F(FirstFightHintScene, NotShownOnceSeenNorWhileTheBotPlays) {
    const struct {
        const char* name;
        std::function<void(FirstFightHintScene&)> arrange;
    } cases[] = {
        {"seen", [](FirstFightHintScene& s) { s.progress.SetInt(FirstFightHint::kSeenKey, 1); }},
        {"bot",
         [](FirstFightHintScene& s) {
             // The bot is made before the scene is opened, so it has to be marked to survive the
             // load.
             auto& bot = s.world.CreateObject("DemoBot");
             bot.AddComponent<game::HeroAutoplay>();
             s.world.DontDestroyOnLoad(bot.Ref());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a world and store of its own, arranged before Open. The empty TestBody
        // is there because the test base class leaves it pure virtual, and the fixture could not
        // be created as a local otherwise.
        struct Scene : FirstFightHintScene {
            void TestBody() override {}
        } s;
        c.arrange(s);
        s.Open(2, 2, 5);
        s.Step();
        EXPECT_FALSE(s.CardShown());
        s.Step(200);
        EXPECT_FALSE(s.fight.gameStart) << "the countdown was held";
    }
}

TEST_F(FirstFightHintScene, StepsAsideUnsavedWhenTheBotTakesOver) {
    Open(2, 2, 5);
    Step(30);
    ASSERT_TRUE(CardShown());
    world.CreateObject("DemoBot").AddComponent<game::HeroAutoplay>();
    Step();
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(Seen());
    // 200 frames, about 3.3 s, outlast the countdown, which shows that it was released along with
    // the card.
    Step(200);
    EXPECT_FALSE(fight.gameStart);
}

}  // namespace
