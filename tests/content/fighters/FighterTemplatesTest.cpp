/*
 * Loads the fighter controllers, registers the templates built on them, then instantiates fighters
 * by the resource paths the roster gives. What comes out is checked for the parts that fight code
 * relies on: tag, layer, child order, components, effects and the position of the punch point.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/fighters/FighterTemplates.hpp"
#include "engine/EngineServices.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/FightLayers.hpp"
#include "game/fight/Player.hpp"

using namespace ember;

namespace {

class FighterTemplates : public ::testing::Test {
  protected:
    // Services go in first, and templates are registered only if the controllers loaded. A failure
    // here cannot stop a test body, so each test asserts ok before asking for a resource.
    FighterTemplates() {
        InstallEngineServices(world, AudioBackendKind::Null);
        std::string error;
        ok = content::LoadFighterControllers(controllers, &error);
        EXPECT_TRUE(ok) << error;
        if (ok) content::RegisterFighterTemplates(world, controllers);
    }
    World world;
    content::FighterControllers controllers;
    bool ok = false;
};

}  // namespace

// Fighter numbers start at 1 and include kFighterCount; each is made once as hero and once as
// enemy.
TEST_F(FighterTemplates, EveryRosterPathResolvesToAFighterOfTheRightShape) {
    ASSERT_TRUE(ok);
    for (int i = 1; i <= game::kFighterCount; ++i) {
        for (bool hero : {true, false}) {
            std::string path = hero ? game::HeroResource(i) : game::EnemyResource(i);
            SCOPED_TRACE(path);
            PrefabPtr prefab = world.LoadResource(path);
            ASSERT_TRUE(prefab);
            ObjectRef made = world.Instantiate(*prefab);
            ASSERT_TRUE(made);
            GameObject& o = *made.Get();
            EXPECT_EQ(o.tag, hero ? "Player" : "Enemy");
            EXPECT_EQ(o.layer, hero ? game::kHeroLayer : game::kEnemyLayer);
            // Must stop the test when it fails, since the next line reads the second child.
            // PunchPoint is expected at index 1, not merely somewhere below the root.
            ASSERT_GE(o.transform().ChildCount(), 2);
            EXPECT_EQ(o.transform().Child(1)->Owner().name, "PunchPoint");
            // The hero looks right, the enemy left, as their facing flags start.
            EXPECT_EQ(o.transform().LocalScale().x, hero ? 1.0f : -1.0f);
            EXPECT_TRUE(o.GetComponent<Rigidbody2D>());
            EXPECT_TRUE(o.GetComponent<Animator>());
            auto* sprite = o.GetComponent<SpriteRenderer>();
            ASSERT_TRUE(sprite);
            EXPECT_TRUE(sprite->sprite) << "a pose frame is shown from the start";
            // Both sides are looked up through the shared Character type; only the run dust
            // differs by side.
            auto* character = o.GetComponent<game::Character>();
            ASSERT_TRUE(character);
            EXPECT_TRUE(character->subAttack1 && character->subAttack2 && character->punchEffect &&
                        character->explodeEffect1 && character->explodeEffect2 &&
                        character->kiShotStart);
            if (hero)
                EXPECT_TRUE(o.GetComponent<game::Player>()->runDust);
            else
                EXPECT_TRUE(o.GetComponent<game::Enemy>()->eRunDust);
            // The fighter is destroyed and a frame stepped before the next is made, so they do not
            // pile up in the one shared world.
            world.Destroy(made);
            world.Step(1.0f / 60);
        }
    }
}

// Heroes face right with an x scale of 1, so in front means a larger x. Offsets are taken from the
// root, so a root at height 0 needs a fist between 0.8 and 2.0.
TEST_F(FighterTemplates, PunchPointSitsInFrontAtFistHeight) {
    ASSERT_TRUE(ok);
    for (int i : {1, 12, 47}) {
        ObjectRef hero = world.Instantiate(*world.LoadResource(game::HeroResource(i)));
        Transform& root = hero->transform();
        Vec3 fist = root.Child(1)->Position();
        EXPECT_GT(fist.x, root.Position().x + 0.3f) << i;
        EXPECT_GT(fist.y, root.Position().y + 0.8f) << i;
        EXPECT_LT(fist.y, root.Position().y + 2.0f) << i;
    }
}
