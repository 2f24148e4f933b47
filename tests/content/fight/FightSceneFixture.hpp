/*
 * Builds the world that the fight tests share and gives them short ways to run it and look into
 * it. Construction installs the game state, the engine services, the fighter templates and the
 * scene builder; Open then loads the scene, and the first Step lets the director create the
 * fighters. From there a test sends input through Tap, KeyFrame or the UI system and reads the
 * results from the shared fight state or from objects looked up by name or tag.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/fight/FightScene.hpp"
#include "content/fighters/FighterTemplates.hpp"
#include "engine/EngineServices.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

// A headless world with every engine service, the fighter templates and the fight scene.
// Open() sets the match selection the way the menu's fight button does and builds the scene.
class FightSceneFixture : public ::testing::Test {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    FightSceneFixture() {
        ember::InstallEngineServices(world, ember::AudioBackendKind::Null);
        content::FighterControllers controllers;
        std::string error;
        // A constructor cannot use the ASSERT macros, which return from the function, so a load
        // error is recorded as a failure and set-up goes on.
        if (!content::LoadFighterControllers(controllers, &error)) ADD_FAILURE() << error;
        content::RegisterFighterTemplates(world, controllers);
        content::RegisterFightScene(world);
    }

    // Builds the scene; the director's set-up (backdrop, fighters) runs in the first Step.
    void Open(int mode, int hero, int enemy) {
        selection.mode = mode;
        selection.chosenHero = hero;
        selection.chosenEnemy = enemy;
        fight.theHero = ember::game::PowerRank(hero);
        fight.theEnemy = ember::game::PowerRank(enemy);
        // The selection is filled in before this call because the scene is built from it. A
        // failure here leaves only Open; the calling test carries on.
        ASSERT_TRUE(world.LoadScene(std::string(content::kFightScene)));
    }

    // One frame as the platform runs it: keys fed, key bindings read, then the step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.input().BeginFrame();
            ui().ProcessKeyBindings(world);
            world.Step(kFrame);
        }
    }
    void KeyFrame(ember::Key key, bool down) {
        world.input().BeginFrame();
        // The key changes after BeginFrame so that the change belongs to the new frame. It stays
        // down through later steps until a call with false.
        world.input().SetKey(key, down);
        ui().ProcessKeyBindings(world);
        world.Step(kFrame);
    }
    void SkipCountdown() {
        // Gives up after 600 frames, ten seconds of play, and does nothing if the countdown is
        // already over.
        for (int i = 0; i < 600 && fight.gameStart; ++i) Step();
        ASSERT_FALSE(fight.gameStart) << "the countdown never ended";
    }

    ember::UiSystem& ui() { return *world.GetSystem<ember::UiSystem>(); }
    ember::game::GameManager& Director() {
        ember::GameObject* o = world.FindWithTag("GameManage");
        auto* gm = o ? o->GetComponent<ember::game::GameManager>() : nullptr;
        if (!gm) throw std::runtime_error("no director tagged GameManage");
        return *gm;
    }
    // Null until the first Step has created the hero.
    ember::game::Player* Hero() {
        ember::GameObject* o = world.FindWithTag("Player");
        return o ? o->GetComponent<ember::game::Player>() : nullptr;
    }
    // Finds inactive objects too, unlike World::Find.
    ember::GameObject& Object(const std::string& name) {
        for (ember::GameObject* o : world.Objects())
            if (o->name == name && !o->IsBeingDestroyed()) return *o;
        throw std::runtime_error("no object " + name);
    }
    template <class T>
    T& Widget(const std::string& name) {
        T* t = Object(name).GetComponent<T>();
        if (!t) throw std::runtime_error("no widget on " + name);
        return *t;
    }
    ember::UiButton& Button(const std::string& name) { return Widget<ember::UiButton>(name); }
    // Sends the touch to the button's centre rather than to the button, so anything lying on top
    // there takes it instead. Press and release need the same finger number.
    void Tap(int finger, ember::UiButton& b, bool down) {
        if (down)
            ui().PointerDown(finger, b.ScreenRect().Center());
        else
            ui().PointerUp(finger, b.ScreenRect().Center());
    }

    // Members are initialised in this order: the world has to exist before the game state is
    // installed in it, and the references below point into that state.
    ember::World world{3};
    ember::game::GameState& game{ember::game::InstallGameState(world)};
    ember::game::FightState& fight{game.fight};
    ember::game::MatchSelection& selection{game.selection};
    ember::game::SavedProgress& progress{game.progress};
};
