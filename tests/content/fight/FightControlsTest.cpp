/*
 * Drives the fight's on-screen buttons by touch, gamepad and keyboard and checks that each input
 * reaches the shared fight state, then checks where those buttons sit on the 1280 by 720 canvas.
 * Each test opens the scene through the fixture and steps one frame, so that the fighters exist,
 * before it touches anything; tests that need the hero to act also wait out the countdown.
 * Anything that must already be saved, such as a control layout, is written before the scene is
 * opened. The last two tests turn to the camera: first its framing arithmetic alone, then the live
 * camera following the pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FightSceneFixture.hpp"
#include "content/fight/ControlLayout.hpp"
#include "content/fight/FightCamera.hpp"
#include "content/fight/FirstFightHint.hpp"
#include "content/fight/StageBackdrop.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/fight/Player.hpp"

using namespace ember;
using namespace ember::game;

namespace {

using State = Character::State;

// What the hero shows after a control's press and after its release; a null release check
// means letting go has no effect of its own.
struct ControlCase {
    // Name of the button's object in the scene; it also becomes the first half of the test's name,
    // so it must be unique and made of letters and digits.
    const char* button;
    GamepadButton pad;
    // Both checks run straight after the input event with no frame stepped in between, so they may
    // only look at state that the event itself changes.
    std::function<bool(FightSceneFixture&)> afterPress;
    std::function<bool(FightSceneFixture&)> afterRelease;
};

bool InState(FightSceneFixture& f, State s) {
    return f.fight._pState == s;
}

// The table lives inside a function so that it is built on first use. The suite's name generator
// and the test body both index it, and neither then depends on the order in which globals are
// initialised.
const std::vector<ControlCase>& Cases() {
    static const std::vector<ControlCase> cases = {
        {"LeftButton", GamepadButton::DpadLeft,
         [](FightSceneFixture& f) { return f.fight.horizontalInput == -1; },
         [](FightSceneFixture& f) { return f.fight.horizontalInput == 0; }},
        {"RightButton", GamepadButton::DpadRight,
         [](FightSceneFixture& f) { return f.fight.horizontalInput == 1; },
         [](FightSceneFixture& f) { return f.fight.horizontalInput == 0; }},
        {"PunchButton", GamepadButton::South,
         [](FightSceneFixture& f) { return InState(f, State::Attack); }, nullptr},
        {"BlockButton", GamepadButton::East,
         [](FightSceneFixture& f) { return f.fight.blockHold && InState(f, State::Block); },
         [](FightSceneFixture& f) { return !f.fight.blockHold; }},
        // The charge also starts and stops its looping sound.
        {"ChargeButton", GamepadButton::West,
         [](FightSceneFixture& f) {
             return f.fight.chargeHold && InState(f, State::Charge) &&
                    f.Director().audioSourceC->isPlaying();
         },
         [](FightSceneFixture& f) {
             return !f.fight.chargeHold && !f.Director().audioSourceC->isPlaying();
         }},
        {"SubAttack1Button", GamepadButton::North,
         [](FightSceneFixture& f) { return InState(f, State::SubAttack1); }, nullptr},
        {"SubAttack2Button", GamepadButton::RightShoulder,
         [](FightSceneFixture& f) { return InState(f, State::SubAttack2); }, nullptr},
        {"TeleportButton", GamepadButton::LeftShoulder,
         [](FightSceneFixture& f) { return f.fight.doTeleportCDown && f.Hero()->hasTeleported; },
         [](FightSceneFixture& f) { return !f.Hero()->hasTeleported; }},
    };
    return cases;
}

enum class Via { Touch, Pad };

class FightControls : public FightSceneFixture,
                      public ::testing::WithParamInterface<std::tuple<std::size_t, Via>> {};

// Each run presses one control through one route. Both routes must leave the same button pressed
// and the same fight state behind, because the checks after the press do not know which route was
// taken.
TEST_P(FightControls, CallTheirForwarderOnPressAndRelease) {
    const auto [index, via] = GetParam();
    const ControlCase& c = Cases()[index];
    Open(2, 2, 5);
    Step();
    SkipCountdown();
    // The attack and block checks compare the hero's state after the press, so they prove
    // something only if the hero was idle before it.
    ASSERT_EQ(fight._pState, State::Idle);

    UiButton& b = Button(c.button);
    // Press and release use the same finger, 7, or the same pad button, so that the release ends
    // the press that began here.
    auto hold = [&](bool down) {
        if (via == Via::Touch)
            Tap(7, b, down);
        else
            ui().PadButton(c.pad, down);
    };
    hold(true);
    EXPECT_TRUE(b.IsPressed());
    EXPECT_TRUE(c.afterPress(*this)) << "the press did not reach its forwarder";
    hold(false);
    EXPECT_FALSE(b.IsPressed());
    if (c.afterRelease) {
        EXPECT_TRUE(c.afterRelease(*this)) << "the release did not";
    }
}

// Range(0, 8) yields 0 to 7, one index for each entry of Cases(), and two routes make 16 tests. A
// ninth case needs a higher bound here or it will not run. Index 4 with Via::Touch is named
// "ChargeButtonTouch".
INSTANTIATE_TEST_SUITE_P(Controls, FightControls,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 8),
                                            ::testing::Values(Via::Touch, Via::Pad)),
                         [](const auto& info) {
                             return std::string(Cases()[std::get<0>(info.param)].button) +
                                    (std::get<1>(info.param) == Via::Touch ? "Touch" : "Pad");
                         });

using FightKeys = FightSceneFixture;

// A key acts by pressing the on-screen button, so both the button and the input value are checked.
// The test does not wait for the countdown: the input value has to follow the keys without it.
TEST_F(FightKeys, ArrowsAndADHoldTheMoveButtons) {
    Open(2, 2, 5);
    Step();
    struct KeyCase {
        Key key;
        const char* button;
        float input;
    };
    for (const KeyCase& k : {KeyCase{Key::Left, "LeftButton", -1},
                             {Key::A, "LeftButton", -1},
                             {Key::Right, "RightButton", 1},
                             {Key::D, "RightButton", 1}}) {
        SCOPED_TRACE(std::string(KeyName(k.key)));
        KeyFrame(k.key, true);
        EXPECT_TRUE(Button(k.button).IsPressed());
        EXPECT_EQ(fight.horizontalInput, k.input);
        // Each key is let go before the next one is tried; two keys share each button, and a key
        // still held would hide one that does nothing.
        KeyFrame(k.key, false);
        EXPECT_FALSE(Button(k.button).IsPressed());
        EXPECT_EQ(fight.horizontalInput, 0);
    }
}

// The hero polls these keys itself; a button on them would act a second time.
TEST_F(FightKeys, LeavesTheHerosOwnKeysToTheHero) {
    Open(2, 2, 5);
    Step();
    for (Key key : {Key::E, Key::C, Key::T, Key::F, Key::G, Key::V}) {
        KeyFrame(key, true);
        // Looks at every object with a button, not just the known controls, so a binding added to
        // any button in the scene is caught as well.
        for (GameObject* o : world.Objects())
            if (auto* b = o->GetComponent<UiButton>()) {
                EXPECT_FALSE(b->IsPressed()) << KeyName(key) << " holds " << o->name;
            }
        KeyFrame(key, false);
    }
}

TEST_F(FightKeys, StickHoldsTheMoveButtons) {
    Open(2, 2, 5);
    Step();
    // The stick acts as a switch: a tilt of -0.8 gives a full -1, not -0.8, and returning to 0 has
    // to release the button again.
    ui().PadAxis(GamepadAxis::LeftX, -0.8f);
    EXPECT_EQ(fight.horizontalInput, -1);
    ui().PadAxis(GamepadAxis::LeftX, 0);
    EXPECT_EQ(fight.horizontalInput, 0);
    ui().PadAxis(GamepadAxis::LeftX, 0.8f);
    EXPECT_EQ(fight.horizontalInput, 1);
    EXPECT_TRUE(Button("RightButton").IsPressed());
    EXPECT_FALSE(Button("LeftButton").IsPressed());
}

TEST_F(FightKeys, TeleportButtonShowsItsCoolDown) {
    Open(2, 2, 5);
    Step();
    GameManager& gm = Director();
    UiText& timer = *gm.teleportTimerText.Get();
    EXPECT_FALSE(timer.gameObject().ActiveSelf()) << "the timer starts hidden";
    SkipCountdown();

    UiButton& teleport = Button("TeleportButton");
    EXPECT_EQ(gm.teleportButton.Get(), &teleport);
    Tap(1, teleport, true);
    // The finger is lifted before the frame is stepped, so the disabled button and the visible
    // timer must come from the running cool-down and not from a button still held.
    Tap(1, teleport, false);
    Step();
    EXPECT_FALSE(teleport.interactable);
    EXPECT_TRUE(timer.gameObject().ActiveInHierarchy());
    EXPECT_EQ(timer.text, "15");
    // Drawn on the button it belongs to.
    const Rect t = timer.ScreenRect(), b = teleport.ScreenRect();
    EXPECT_TRUE(b.Contains(t.Center()));
    EXPECT_LE(t.w, b.w);
}

// Round buttons: the circle inscribed in each rect.
struct Disc {
    // Used only to name the pair in a failure message.
    std::string name;
    Vec2 c;
    float r;
};

TEST_F(FightKeys, ControlsFitThumbsWithoutOverlapping) {
    Open(2, 2, 5);
    Step();
    std::vector<Disc> discs;
    for (const char* name :
         {"LeftButton", "RightButton", "PunchButton", "BlockButton", "SubAttack1Button",
          "SubAttack2Button", "ChargeButton", "TeleportButton", "PauseButton"}) {
        const Rect r = Button(name).ScreenRect();
        SCOPED_TRACE(name);
        // Canvas coordinates start at the top left with y growing downwards, so x + w and y + h
        // are the right and bottom edges.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 720) << "off screen";
        discs.push_back({name, r.Center(), r.w / 2});
    }
    // With j below i each pair is compared once and no disc meets itself: nine buttons give 36
    // pairs.
    for (std::size_t i = 0; i < discs.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const float d = std::hypot(discs[i].c.x - discs[j].c.x, discs[i].c.y - discs[j].c.y);
            // Two discs of radius 70 need centres at least 70 + 70 + 8 = 148 apart, which leaves a
            // gap of 8 pixels between their rims.
            EXPECT_GE(d, discs[i].r + discs[j].r + 8)
                << discs[i].name << " and " << discs[j].name << " touch";
        }

    // Movement under the left thumb, actions under the right, punch the biggest of all.
    const Rect left = Button("LeftButton").ScreenRect(), right = Button("RightButton").ScreenRect();
    // The canvas middle is x 640, y 360. The right edge of RightButton must stay left of the
    // middle, and the other action buttons must begin right of it.
    const Rect punch = Button("PunchButton").ScreenRect();
    EXPECT_GE(left.w, 140);
    EXPECT_GE(right.w, 140);
    EXPECT_LT(left.Center().x, right.Center().x);
    EXPECT_LT(right.x + right.w, 640);
    EXPECT_GT(left.y, 360);
    for (const char* name : {"BlockButton", "SubAttack1Button", "SubAttack2Button", "ChargeButton",
                             "TeleportButton"}) {
        const Rect r = Button(name).ScreenRect();
        EXPECT_GT(r.x, 640) << name;
        EXPECT_LT(r.w, punch.w) << name;
        EXPECT_GE(r.w, 96) << name;
    }
    EXPECT_GT(punch.x + punch.w / 2, 1000);
    EXPECT_GT(punch.y + punch.h / 2, 480);
}

// The fight builds its controls where the player's saved layout puts them: a touch at a moved
// control's new place presses it, its old place presses nothing, and the size and opacity
// come along.
TEST_F(FightKeys, ControlsSitWhereTheSavedLayoutPutsThem) {
    // The store has to be in place before the layout is saved, and the save has to come before
    // Open, which builds the buttons from it.
    world.AddSystem<StoreService>(Store::OpenInMemory());
    using content::FightControl;
    content::ControlLayout layout = content::ControlLayout::Default();
    const Vec2 oldPunch = layout.Place(FightControl::Punch).centre;
    // A place is a centre and a size. Centre (640, 300) with size 200 gives a left edge of 640 -
    // 100 = 540 and a top of 300 - 100 = 200, the values checked below.
    layout.SetPlace(FightControl::Punch, {{640, 300}, 200});
    layout.SetPlace(FightControl::Left, {{1100, 200}, 120});
    layout.SetOpacity(230);
    layout.Write(progress);
    progress.SetInt(content::FirstFightHint::kSeenKey, 1);  // a store past its first fight
    ASSERT_TRUE(progress.Save());

    Open(2, 2, 5);
    Step();
    SkipCountdown();
    const Rect punch = Button("PunchButton").ScreenRect();
    EXPECT_EQ(punch.x, 540);
    EXPECT_EQ(punch.y, 200);
    EXPECT_EQ(punch.w, 200);
    EXPECT_EQ(Button("PunchButton").normalColor.a, 230);

    // Rules out the punch button alone; whatever else may lie at the old place does not matter
    // here.
    EXPECT_NE(ui().HitTest(oldPunch), &Button("PunchButton"));
    ui().PointerDown(3, oldPunch);
    EXPECT_EQ(fight._pState, State::Idle) << "the old place is no punch any more";
    ui().PointerUp(3, oldPunch);

    ui().PointerDown(4, {1100, 200});
    EXPECT_EQ(fight.horizontalInput, -1) << "the moved left button walks";
    ui().PointerUp(4, {1100, 200});
    // This point is 40 left of and 40 above the new centre, about 57 pixels away, so it lies
    // within the radius of 100 even if only the circle takes touches.
    ui().PointerDown(5, {600, 260});  // inside the moved punch, off its centre
    EXPECT_EQ(fight._pState, State::Attack);
    ui().PointerUp(5, {600, 260});
    EXPECT_TRUE(Button("LeftButton").rect.Contains({1100, 200}));
}

// Every pair of standing places between the walls, framed as the camera settles on it: both
// bodies lie wholly on the canvas, under no control and below the HUD bars. The canvas is
// letterboxed whole into any window (16:9 and a 19.5:9 phone alike), so this holds on both.
TEST_F(FightKeys, NoControlCoversAFighterAnywhereBetweenTheWalls) {
    Open(2, 2, 5);
    Step();
    std::vector<std::pair<std::string, Rect>> controls;
    for (const char* name :
         {"LeftButton", "RightButton", "PunchButton", "BlockButton", "SubAttack1Button",
          "SubAttack2Button", "ChargeButton", "TeleportButton", "PauseButton"})
        controls.emplace_back(name, Button(name).ScreenRect());
    const Rect lifeBar = Widget<UiSlider>("PlayerLifeBar").ScreenRect();

    using content::FightCamera;
    // The walls' inner faces are at x -7.6 and 7.6, and feet are at a body's middle, so they stop
    // half a body width short of them.
    constexpr float kWall = 7.6f - FightCamera::kBodyHalfWidth;  // feet x a body can reach
    constexpr int kSteps = 24;
    // 25 positions for each fighter make 625 placements, with both orders of the pair and both
    // standing on one spot. Step 0 is the left wall, step 12 the middle and step 24 the right
    // wall.
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const float a = -kWall + 2 * kWall * static_cast<float>(i) / kSteps;
            const float b = -kWall + 2 * kWall * static_cast<float>(j) / kSteps;
            const float lo = std::min(a, b), hi = std::max(a, b);
            const float ground = content::StageBackdrop::kGroundTop;
            // The scale and view come straight from the camera's own functions without stepping
            // the world, so no easing is involved and each placement is judged in its final
            // framing.
            const float ppu = FightCamera::FitScale(lo, hi, ground + FightCamera::kBodyHeight);
            const FightCamera::View v = FightCamera::Frame(lo, hi, ppu);
            Camera camera;
            camera.centre = v.centre;
            camera.halfHeight = v.halfHeight;
            for (float x : {a, b}) {
                // World y grows upwards and screen y downwards, so the head gives the top of the
                // rectangle and the ground gives its bottom.
                const Vec2 tl = camera.WorldToScreen(
                    {x - FightCamera::kBodyHalfWidth, ground + FightCamera::kBodyHeight});
                const Vec2 br = camera.WorldToScreen({x + FightCamera::kBodyHalfWidth, ground});
                const Rect body{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
                SCOPED_TRACE(::testing::Message() << "fighters at " << a << " and " << b);
                // Fatal checks stop at the first bad placement; otherwise one misplaced control
                // could report a failure for hundreds of them. The overlap test uses the full
                // rectangle of a round button, which is stricter than its circle, and lets edges
                // touch.
                ASSERT_TRUE(body.x >= 0 && body.x + body.w <= 1280 && body.y + body.h <= 720)
                    << "body off the canvas";
                ASSERT_GE(body.y, lifeBar.y + lifeBar.h) << "body under the life bars";
                for (const auto& [name, r] : controls)
                    ASSERT_FALSE(r.x < body.x + body.w && body.x < r.x + r.w &&
                                 r.y < body.y + body.h && body.y < r.y + r.h)
                        << name << " covers a fighter";
            }
        }
}

// The camera follows the pair: the widest view when they stand at opposite walls (both still
// whole on the canvas), closing in again once they meet.
TEST_F(FightKeys, CameraFramesThePairWhereverTheyStand) {
    Open(2, 2, 5);
    Step();
    SkipCountdown();
    GameObject* hero = &Hero()->gameObject();
    GameObject* enemy = world.FindWithTag("Enemy");
    ASSERT_NE(enemy, nullptr);
    // A reference, not a copy, so that each reading below sees the camera as the latest step left
    // it.
    const Camera& camera = world.GetSystem<RenderSystem>()->camera;
    // Moves the bodies directly to the floor's height, y -3, so the fighters need not walk there
    // and the camera meets a sudden jump.
    auto place = [&](float heroX, float enemyX) {
        hero->GetComponent<Rigidbody2D>()->SetPosition({heroX, -3});
        enemy->GetComponent<Rigidbody2D>()->SetPosition({enemyX, -3});
    };

    // With half a body width of 0.35, feet at -7.2 put the outer edge at -7.55, just inside the
    // wall at -7.6.
    place(-7.2f, 7.2f);
    // A single frame is enough for this check, so the camera has to widen at once; a slow zoom out
    // would leave a fighter cut off.
    Step();
    const float wide = camera.PixelsPerUnit();
    for (GameObject* f : {hero, enemy}) {
        const Vec2 feet = f->transform().Position().xy();
        const float left = camera.WorldToScreen({feet.x - 0.35f, 0}).x;
        const float right = camera.WorldToScreen({feet.x + 0.35f, 0}).x;
        EXPECT_GE(left, 0) << f->name;
        EXPECT_LE(right, 1280) << f->name;
    }

    place(-0.8f, 0.8f);
    // Closing in may take its time: 90 frames are one and a half seconds. More pixels per unit
    // means a closer view.
    Step(90);
    EXPECT_GT(camera.PixelsPerUnit(), 1.3f * wide) << "closer while the pair stands close";
}

}  // namespace
