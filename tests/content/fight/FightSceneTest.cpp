/*
 * Checks the fight scene as it is built and as its first frames change it. Some tests look right
 * after Open, before any step, to see the wiring, the hidden panels and the starting text that the
 * builder leaves behind. Others step once or more so that the director picks the backdrop, creates
 * the fighters and copies the fight state into the HUD. Expected values come from the same sound,
 * name and painter functions the content uses, or are written out where the layout is fixed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "FightSceneFixture.hpp"
#include "content/DisplayNames.hpp"
#include "content/art/StagePainter.hpp"
#include "content/fight/FightSounds.hpp"
#include "content/fight/StageBackdrop.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/FightLayers.hpp"

using namespace ember;
using namespace ember::game;

namespace {

using FightScene = FightSceneFixture;

// Starts at the parent, so an object does not count as being under itself, and climbs until a root
// without a parent ends the search.
bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    for (GameObject* p = object.transform().Parent(); p; p = p->transform().Parent())
        if (p == &ancestor) return true;
    return false;
}

TEST_F(FightScene, WiresEveryReferenceOfTheDirector) {
    // No step follows yet: the references must be set by the builder, because the director uses
    // them from its first frame on.
    Open(2, 2, 5);
    GameManager& gm = Director();

    const std::vector<std::pair<const char*, bool>> refs = {
        {"background1", bool(gm.background1)},
        {"background2", bool(gm.background2)},
        {"background3", bool(gm.background3)},
        {"background4", bool(gm.background4)},
        {"ground1", bool(gm.ground1)},
        {"ground2", bool(gm.ground2)},
        {"ground3", bool(gm.ground3)},
        {"ground4", bool(gm.ground4)},
        {"startFCText", bool(gm.startFCText)},
        {"pLifeBar", bool(gm.pLifeBar)},
        {"eLifeBar", bool(gm.eLifeBar)},
        {"pEnergyText", bool(gm.pEnergyText)},
        {"eEnergyText", bool(gm.eEnergyText)},
        {"teleportTimerText", bool(gm.teleportTimerText)},
        {"teleportButton", bool(gm.teleportButton)},
        {"currentWinsText", bool(gm.currentWinsText)},
        {"recordWinsText", bool(gm.recordWinsText)},
        {"currentWinsTextL", bool(gm.currentWinsTextL)},
        {"recordWinsTextL", bool(gm.recordWinsTextL)},
        {"winBoxRText", bool(gm.winBoxRText)},
        {"eWinBoxRText", bool(gm.eWinBoxRText)},
        {"winBox", bool(gm.winBox)},
        {"eWinBox", bool(gm.eWinBox)},
        {"loseBox", bool(gm.loseBox)},
        {"eLoseBox", bool(gm.eLoseBox)},
        {"backMenuBtn", bool(gm.backMenuBtn)},
        {"backMapBtn", bool(gm.backMapBtn)},
        {"overlayF", bool(gm.overlayF)},
        {"pauseBox", bool(gm.pauseBox)},
        {"loadingPanelF", bool(gm.loadingPanelF)},
        {"progressBarF", bool(gm.progressBarF)},
    };
    for (const auto& [name, set] : refs) EXPECT_TRUE(set) << name << " is not wired";

    // Eight sources, none shared: cues on different sources must be able to overlap.
    const std::vector<std::pair<const char*, AudioSource*>> sources = {
        {"audioSourceF", gm.audioSourceF.Get()},
        {"audioSourceFCD", gm.audioSourceFCD.Get()},
        {"audioSourceFPP", gm.audioSourceFPP.Get()},
        {"audioSourceFEP", gm.audioSourceFEP.Get()},
        {"audioSourceFPT", gm.audioSourceFPT.Get()},
        {"audioSourceC", gm.audioSourceC.Get()},
        {"audioSourceEC", gm.audioSourceEC.Get()},
        {"fightSongSourceF", gm.fightSongSourceF.Get()},
    };
    // Comparing each source with the ones before it covers all 28 pairs. The null check comes
    // first, so the later reads through the pointer cannot crash.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        ASSERT_NE(sources[i].second, nullptr) << sources[i].first;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(sources[i].second, sources[j].second)
                << sources[i].first << " and " << sources[j].first << " share a source";
        // Only the two charge sounds and the fight song repeat. The names are turned into strings
        // because comparing the bare pointers would not compare their text.
        const bool loops = std::string(sources[i].first) == "audioSourceC" ||
                           std::string(sources[i].first) == "audioSourceEC" ||
                           std::string(sources[i].first) == "fightSongSourceF";
        EXPECT_EQ(sources[i].second->loop, loops) << sources[i].first;
        EXPECT_EQ(sources[i].second->isMusic, sources[i].second == gm.fightSongSourceF.Get())
            << sources[i].first;
    }

    const content::FightSounds& s = content::GetFightSounds();
    EXPECT_EQ(gm.fightSongSourceF->clip, s.fightMusic);
    const std::vector<std::pair<AudioClipPtr, AudioClipPtr>> clips = {
        {gm.buttonClipF, s.button},       {gm.countTickClipF, s.tick},
        {gm.countHornClipF, s.horn},      {gm.punchClipF, s.punch},
        {gm.smallBallClipF, s.smallBall}, {gm.bigBallClipF, s.bigBall},
        {gm.expSmallClipF, s.expSmall},   {gm.expBigClipF, s.expBig},
        {gm.whooshClipF, s.whoosh},       {gm.chargeClipC, s.charge},
    };
    for (const auto& [wired, expected] : clips) {
        // Without this check a missing clip on both sides would pass as a match.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(wired, expected) << "expected the clip " << expected->name;
    }

    const Camera& camera = world.GetSystem<RenderSystem>()->camera;
    EXPECT_EQ(camera.centre, (Vec2{0, 0}));
    // Half a height of 5 shows 10 units over 720 pixels, so this opening view draws 72 pixels to a
    // unit.
    EXPECT_EQ(camera.halfHeight, 5);

    Step();  // the set-up starts the music (on by default)
    EXPECT_TRUE(gm.fightSongSourceF->isPlaying());
}

TEST_F(FightScene, ShowsOneBackdropPaintedOnlyWhenShown) {
    Open(1, 2, 3);  // story fights walk the stages: enemy 3 fights on backdrop 3
    GameManager& gm = Director();
    const ObjectRef backgrounds[] = {gm.background1, gm.background2, gm.background3,
                                     gm.background4};
    const ObjectRef grounds[] = {gm.ground1, gm.ground2, gm.ground3, gm.ground4};
    auto sprite = [](const ObjectRef& o) { return o->GetComponent<SpriteRenderer>(); };
    // This round runs before the first step, when all four backdrops must still be hidden and know
    // only which stage they are to show.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("backdrop " + std::to_string(k + 1));
        EXPECT_FALSE(backgrounds[k]->ActiveSelf());
        EXPECT_FALSE(grounds[k]->ActiveSelf());
        // A pair is the sky and the floor of one and the same stage, a different one each.
        auto* sky = backgrounds[k]->GetComponent<content::StageBackdrop>();
        auto* floor = grounds[k]->GetComponent<content::StageBackdrop>();
        ASSERT_TRUE(sky && floor);
        EXPECT_EQ(sky->stage, k);
        EXPECT_FALSE(sky->ground);
        EXPECT_EQ(floor->stage, k);
        EXPECT_TRUE(floor->ground);
    }

    Step();
    const Camera& camera = world.GetSystem<RenderSystem>()->camera;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("backdrop " + std::to_string(k + 1));
        // Stages count from 0 here, so the backdrop for enemy 3 is index 2.
        const bool shown = k == 2;
        EXPECT_EQ(backgrounds[k]->ActiveSelf(), shown);
        EXPECT_EQ(grounds[k]->ActiveSelf(), shown);
        EXPECT_EQ(sprite(backgrounds[k])->sprite != nullptr, shown) << "painted while hidden";
        // The null here is the missing renderer itself: a floor object has none, unlike the sky
        // objects, whose renderer exists but holds no sprite until shown.
        EXPECT_EQ(sprite(grounds[k]), nullptr) << "the floor is drawn with the sky";
    }

    // One solid picture fills the screen: the sky, and the floor strip from the fighters' feet
    // past the bottom, behind the fighters, wherever the camera frames the pair.
    auto backdrop = sprite(backgrounds[2])->ScreenQuad(camera);
    ASSERT_TRUE(backdrop);
    const Rect& r = backdrop->rect;
    // Half a pixel of slack on each side absorbs rounding in the camera's scaling.
    EXPECT_LE(r.x, 0.5f);
    EXPECT_GE(r.x + r.w, 1279.5f);
    EXPECT_LE(r.y, 0.5f);
    EXPECT_GE(r.y + r.h, 719.5f);
    const Image& picture = *backdrop->image;
    EXPECT_EQ(picture.Width(), 1280) << "painted at the size it is drawn";
    EXPECT_EQ(picture.Height(), 720 + 72) << "the sky and the floor below it";
    EXPECT_TRUE(std::all_of(picture.Pixels().begin(), picture.Pixels().end(), [](Color c) {
        return c.a == 255;
    })) << "solid: copied without blending";
    // The floor strip starts at the fighters' feet: its rows are the floor painter's.
    const auto floorRows = content::PaintGround(2, 1280, 216);
    const Vec2 feet = camera.WorldToScreen({0, -3});
    // Turns the feet's screen position into a row of the picture, since the camera may draw it
    // larger than it was painted. The picture has 792 rows and the floor takes the last 216, so
    // the feet belong at row 792 - 216 = 576.
    const int feetRow = static_cast<int>(std::lround((feet.y - r.y) * picture.Height() / r.h));
    // Samples both edges and the middle. Row 579 must equal floor row 3, and the picture's last
    // row, 791, must equal floor row 215, so the strip is neither shifted nor stretched.
    for (const int x : {5, 640, 1270}) {
        EXPECT_EQ(picture.At(x, feetRow + 3), floorRows->At(x, 3)) << x;
        EXPECT_EQ(picture.At(x, picture.Height() - 1), floorRows->At(x, 215)) << x;
    }
    EXPECT_LT(sprite(backgrounds[2])->sortingOrder,
              Hero()->gameObject().GetComponent<SpriteRenderer>()->sortingOrder);
}

// The result boxes are laid out with the scene but shown only at the end: their coins are
// painted when first drawn, never in a headless fight.
TEST_F(FightScene, ResultBoxCoinsArePaintedOnlyWhenDrawn) {
    Open(2, 5, 12);
    Step(5);
    int coins = 0;
    for (GameObject* o : world.Objects()) {
        if (o->name != "AwardCoin") continue;
        const auto* coin = o->GetComponent<UiImage>();
        ASSERT_TRUE(coin && coin->image);
        EXPECT_FALSE(coin->image->IsPainted());
        EXPECT_EQ(coin->image->Width(), 72) << "its size is known before it is painted";
        ++coins;
    }
    // If the coins were renamed or missing, the loop above would check nothing and still pass.
    EXPECT_GT(coins, 0);
}

TEST_F(FightScene, FloorAndWallsHoldFightersOnScreen) {
    Open(2, 2, 5);
    auto& probe = world.CreateObject("Probe");
    // The probe takes the hero's layer so that the floor and walls treat it as they treat a
    // fighter.
    probe.layer = kHeroLayer;
    probe.transform().SetPosition({5, 0, 0});
    auto& body = probe.AddComponent<Rigidbody2D>();
    auto& box = probe.AddComponent<BoxCollider2D>();
    box.size = {0.7f, 1.9f};
    // Raises the box by half its height, so its lower edge lies at the object's position and y
    // reads as the height of the feet.
    box.offset = {0, 0.95f};
    // Without friction the probe cannot cling to the wall it is pushed against and still falls to
    // the floor.
    box.friction = 0;
    world.FlushAwake();

    for (int i = 0; i < 120; ++i) {
        // Set again each frame because hitting the wall takes the speed away. From x 5 the box has
        // 7.6 - 0.35 - 5 = 2.25 units to go, and 120 frames at speed 8 would cover 16.
        body.SetVelocityX(8);  // walks into the right wall
        Step();
    }
    EXPECT_NEAR(probe.transform().Position().y, -3, 0.05f) << "stands on the floor";
    EXPECT_NEAR(probe.transform().Position().x + 0.35f, 7.6f, 0.05f) << "stopped by the wall";

    // The way back is 14.5 units between the two resting places, about 109 frames at speed 8, so
    // 180 leave time to come to rest.
    for (int i = 0; i < 180; ++i) {
        body.SetVelocityX(-8);
        Step();
    }
    EXPECT_NEAR(probe.transform().Position().x - 0.35f, -7.6f, 0.05f);
}

TEST_F(FightScene, HudShowsTheFightOnTheRightSides) {
    Open(2, 2, 5);
    Step();
    EXPECT_EQ(Widget<UiText>("PlayerName").text, "Morlo");
    EXPECT_EQ(Widget<UiText>("EnemyName").text, "Obrel");

    GameManager& gm = Director();
    SkipCountdown();
    // Four different values, so a bar or text wired to the wrong fighter or the wrong quantity
    // shows a wrong number. They are set after the countdown, and one step carries them to the
    // HUD.
    fight.pLife = 40;
    fight.eLife = 70;
    fight.energy = 55;
    fight.eEnergy = 35;
    Step();
    // The hero's bar on the left drains towards the middle, the enemy's on the right too.
    UiSlider* bars[] = {gm.pLifeBar.Get(), gm.eLifeBar.Get()};
    for (UiSlider* bar : bars) {
        EXPECT_EQ(bar->minValue, 0);
        EXPECT_EQ(bar->maxValue, 100);
    }
    EXPECT_EQ(gm.pLifeBar->value, 40);
    EXPECT_LT(gm.pLifeBar->ScreenRect().Center().x, 640);
    EXPECT_FALSE(gm.pLifeBar->fillFromRight);
    EXPECT_EQ(gm.eLifeBar->value, 70);
    EXPECT_GT(gm.eLifeBar->ScreenRect().Center().x, 640);
    EXPECT_TRUE(gm.eLifeBar->fillFromRight);
    EXPECT_EQ(gm.pEnergyText->text, "55%");
    EXPECT_LT(gm.pEnergyText->ScreenRect().Center().x, 640);
    EXPECT_EQ(gm.eEnergyText->text, "35%");
    EXPECT_GT(gm.eEnergyText->ScreenRect().Center().x, 640);
}

TEST_F(FightScene, CountdownTextStartsShownAtThree) {
    Open(2, 2, 5);
    // Read before any step, so this is the text the builder wrote and not one the countdown has
    // already changed.
    UiText& text = *Director().startFCText.Get();
    EXPECT_TRUE(text.gameObject().ActiveInHierarchy());
    EXPECT_EQ(text.text, "3");
    // Above the controls: nothing of the HUD draws over it.
    EXPECT_GT(text.order, Button("PunchButton").order);
}

TEST_F(FightScene, NamesFollowANewOpponent) {
    Open(3, 2, 5);  // endless: the opponents are drawn at random
    Step();
    GameManager& gm = Director();
    // The opponent asked for in Open need not be the one drawn, so the expected name comes from
    // the selection after the step.
    EXPECT_EQ(Widget<UiText>("EnemyName").text, content::DisplayName(selection.chosenEnemy));
    const int first = selection.chosenEnemy;

    gm.NextEnemy();
    Step(2);
    // If the same opponent came up twice, the name check below would pass even with a label that
    // never changes.
    ASSERT_NE(selection.chosenEnemy, first) << "the second endless draw repeats";
    EXPECT_EQ(Widget<UiText>("EnemyName").text, content::DisplayName(selection.chosenEnemy));
    EXPECT_EQ(Widget<UiText>("PlayerName").text, "Morlo");
}

TEST_F(FightScene, AMirrorMatchTellsTheSidesApart) {
    // The same fighter on both sides: the hero keeps the plain name and only the enemy's gets the
    // addition.
    Open(2, 10, 10);
    Step();
    EXPECT_EQ(Widget<UiText>("PlayerName").text, "Young Voskar");
    EXPECT_EQ(Widget<UiText>("EnemyName").text, "Young Voskar (Shadow)");
}

TEST_F(FightScene, PanelsStartHiddenWithTheirTextsInside) {
    Open(2, 2, 5);
    GameManager& gm = Director();
    for (const ObjectRef& panel : {gm.overlayF, gm.winBox, gm.eWinBox, gm.loseBox, gm.eLoseBox,
                                   gm.pauseBox, gm.loadingPanelF})
        EXPECT_FALSE(panel->ActiveSelf()) << panel->name << " starts shown";

    // Pairs each text with the panel it has to appear in. A text placed outside its box would not
    // be hidden and shown together with it.
    const std::vector<std::pair<ComponentRef<UiText>, ObjectRef>> inBox = {
        {gm.winBoxRText, gm.winBox},        {gm.currentWinsText, gm.eWinBox},
        {gm.recordWinsText, gm.eWinBox},    {gm.eWinBoxRText, gm.eWinBox},
        {gm.currentWinsTextL, gm.eLoseBox}, {gm.recordWinsTextL, gm.eLoseBox},
    };
    for (const auto& [text, box] : inBox)
        EXPECT_TRUE(IsUnder(text->gameObject(), *box.Get()))
            << text->gameObject().name << " is not inside " << box->name;
    EXPECT_TRUE(IsUnder(*gm.backMenuBtn.Get(), *gm.loseBox.Get()));
    EXPECT_TRUE(IsUnder(*gm.backMapBtn.Get(), *gm.loseBox.Get()));
    EXPECT_TRUE(IsUnder(gm.progressBarF->gameObject(), *gm.loadingPanelF.Get()));
    EXPECT_EQ(gm.progressBarF->minValue, 0);
    EXPECT_EQ(gm.progressBarF->maxValue, 100);

    // Shown, the overlay takes the touches meant for the controls under it.
    Step();
    // Switched on by hand, after a step, to test it without pausing or ending the fight.
    gm.overlayF->SetActive(true);
    UiButton& punch = Button("PunchButton");
    // The touch goes to the punch button's centre, where the overlay now lies on top and must
    // receive it.
    Tap(1, punch, true);
    EXPECT_FALSE(punch.IsPressed());
    // Lifts finger 1 again so that no touch is left open.
    Tap(1, punch, false);
}

}  // namespace
