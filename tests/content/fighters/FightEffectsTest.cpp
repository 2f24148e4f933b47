/*
 * Plays each one-shot fight effect in a world of its own and follows the particle count of every
 * emitter, frame by frame, until the effect object is gone. Each emitter must have shown particles
 * at some point and have none left at the last reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "content/art/FighterLook.hpp"
#include "content/fighters/FightEffects.hpp"
#include "engine/EngineServices.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/data/GameState.hpp"

using namespace ember;

namespace {

// Walks the whole subtree, parent first. Results are keyed by object name, so two emitters sharing
// a name would merge into one and fail the count check.
void CollectEmitters(GameObject& o, std::map<std::string, ParticleSystem*>& out) {
    if (auto* p = o.GetComponent<ParticleSystem>()) out[o.name] = p;
    for (int i = 0; i < o.transform().ChildCount(); ++i)
        if (Transform* c = o.transform().Child(i)) CollectEmitters(c->Owner(), out);
}

}  // namespace

// Every emitter of a one-shot effect fires its burst, and all its particles have faded before
// the effect removes itself: nothing pops off the screen mid-flight.
TEST(FightEffects, EveryBurstPlaysOutBeforeItsEffectIsRemoved) {
    const content::FighterLook look = content::LookFor(12);
    struct Case {
        const char* name;
        PrefabPtr prefab;
        int emitters;
    };
    const Case cases[] = {
        {"punch spark", content::MakeSparkTemplate(look), 2},
        {"small explosion", content::MakeExplosionTemplate(look, true, false), 4},
        {"big explosion", content::MakeExplosionTemplate(look, false, true), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        InstallEngineServices(world, AudioBackendKind::Null);
        game::InstallGameState(world);
        world.Step(1.0f / 60);
        ObjectRef effect = world.Instantiate(*c.prefab, {0, 0, 0});
        std::map<std::string, ParticleSystem*> emitters;
        CollectEmitters(*effect.Get(), emitters);
        ASSERT_EQ(static_cast<int>(emitters.size()), c.emitters);

        std::map<std::string, int> most;
        std::map<std::string, int> last;
        int frames = 0;
        // The emitter pointers are read only while the effect still exists; after the loop just
        // the names are used. The cap of 600 frames, ten seconds, ends the loop for an effect that
        // never goes.
        while (effect.Get() && frames < 600) {
            for (auto& [name, p] : emitters) {
                // Read before the step, so when the effect is removed, last holds the count from
                // just before the removing frame.
                last[name] = p->ParticleCount();
                most[name] = std::max(most[name], last[name]);
            }
            world.Step(1.0f / 60);
            ++frames;
        }
        EXPECT_FALSE(effect.Get()) << "the effect removes itself";
        for (auto& [name, p] : emitters) {
            EXPECT_GT(most[name], 0) << name << " never fired";
            EXPECT_EQ(last[name], 0) << name << " still had particles when removed";
        }
    }
}
