#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/fight/FightSceneFixture.hpp"
#include "content/fighters/FighterSpriteAnimator.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/fight/Enemy.hpp"

using namespace ember;
using content::Pose;

namespace {

using FighterPoses = FightSceneFixture;

// Which pose the hero's sprite shows now (the picture the frame will draw), or -1.
int ShownPose(GameObject& hero) {
    const auto* poses = hero.GetComponent<content::FighterSpriteAnimator>();
    const SpritePtr shown = hero.GetComponent<SpriteRenderer>()->sprite;
    for (Pose p : content::kAllPoses) {
        const auto& list = poses->frames->Of(p);
        if (std::find(list.begin(), list.end(), shown) != list.end()) return static_cast<int>(p);
    }
    return -1;
}

}  // namespace

// A key pressed in frame N shows its action's pose in the picture of frame N: the sprite is
// picked after the animator has taken the new state, not a frame behind it.
TEST_F(FighterPoses, AnInputsPoseIsDrawnInTheFrameOfTheInput) {
    struct ActionCase {
        const char* what;
        Key key;
        Pose pose;
    };
    for (const ActionCase& c : {ActionCase{"punch", Key::F, Pose::Punch1},
                                {"block", Key::E, Pose::Block},
                                {"charge", Key::C, Pose::Charge},
                                {"palm blast", Key::G, Pose::SubAttack1},
                                {"beam", Key::V, Pose::SubAttack2}}) {
        SCOPED_TRACE(c.what);
        Open(2, 5, 12);
        Step();  // the director sets the stage and starts the countdown
        SkipCountdown();
        GameObject* enemy = world.FindWithTag("Enemy");
        ASSERT_TRUE(enemy);
        enemy->GetComponent<game::Enemy>()->enabled = false;  // only the hero acts
        enemy->GetComponent<Animator>()->enabled = false;
        fight.energy = 100;  // enough for either special
        Step(10);
        GameObject* hero = world.FindWithTag("Player");
        ASSERT_TRUE(hero);
        ASSERT_EQ(ShownPose(*hero), static_cast<int>(Pose::Idle));

        KeyFrame(c.key, true);
        EXPECT_EQ(ShownPose(*hero), static_cast<int>(c.pose));
        KeyFrame(c.key, false);
    }
}
