/*
 * Loads the demo scene into a world with the null audio backend, steps it at 60 frames a second,
 * and checks that the fighter's sprite has changed and both particle systems hold live particles.
 */
#include <gtest/gtest.h>

#include "content/SpriteDemoScene.hpp"
#include "engine/EngineServices.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace ember;

TEST(SpriteDemoScene, ShowsSpritesThatAnimateAndParticlesThatFlow) {
    World world;
    InstallEngineServices(world, AudioBackendKind::Null);
    world.RegisterScene("SpriteDemo", content::BuildSpriteDemoScene);
    ASSERT_TRUE(world.LoadScene("SpriteDemo"));
    auto* walker = world.Find("Fighter")->GetComponent<SpriteRenderer>();
    world.Step(1.0f / 60);
    SpritePtr first = walker->sprite;
    ASSERT_TRUE(first);
    // Thirty more steps of 1/60 s give the animation and the emitters half a second to run.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_NE(walker->sprite, first) << "the pose frames cycle";
    EXPECT_GT(world.Find("Aura")->GetComponent<ParticleSystem>()->ParticleCount(), 10);
    EXPECT_GT(world.Find("Trail")->GetComponent<ParticleSystem>()->ParticleCount(), 5);
}
