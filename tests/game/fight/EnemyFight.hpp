#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/FightFixture.hpp"
#include "game/fight/EMoveBehavior.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

// A running fight seen from the enemy's side: helpers to place the fighters, read the enemy's
// controller and steer its move decisions.
class EnemyFight : public FightFixture {
  protected:
    using State = ember::game::Character::State;

    // Hero 5 and enemy 12 by default: power ranks 10 and 12, the enemy is stronger (Greater).
    // Returns once the enemy has entered its move state.
    void Begin(int hero = 5, int enemy = 12) {
        StartFight(2, hero, enemy);
        SkipCountdown();
        Step();
    }

    ember::GameObject& HeroObject() const { return *world.FindWithTag("Player"); }
    ember::GameObject& EnemyObject() const { return *world.FindWithTag("Enemy"); }
    float HeroX() const { return HeroObject().transform().Position().x; }
    float EnemyX() const { return EnemyObject().transform().Position().x; }
    std::string EnemyStateName() const { return EnemyAnimator()->CurrentStateName(); }

    // Moves the fighters along the ground; physics follows at its next step.
    void Place(float heroX, float enemyX) {
        HeroObject().transform().SetPosition({heroX, -3, 0});
        EnemyObject().transform().SetPosition({enemyX, -3, 0});
    }

    // Steps frames until pred holds; false if it never did within the time.
    bool StepUntil(const std::function<bool()>& pred, float maxSeconds) {
        const int frames = static_cast<int>(maxSeconds / kFrame) + 1;
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    bool StepUntilEnemyIn(const std::string& state, float maxSeconds = 2) {
        return StepUntil([&] { return EnemyStateName() == state; }, maxSeconds);
    }
    bool StepUntilHeroRecovered(float maxSeconds = 2) {
        return StepUntil([&] { return fight._pState != State::Hit; }, maxSeconds);
    }

    ember::game::EMoveBehavior* Brain() const { return Opponent()->moveBehavior; }

    // Sends the enemy through a short hit reaction back into its move state, where the next
    // decision takes `rand` (the hook reuses its last number when firstMove is set).
    void Redecide(float rand) {
        ASSERT_NE(Brain(), nullptr) << "the enemy has not been in its move state yet";
        Brain()->rand = rand;
        fight.firstMove = true;
        // Whatever the enemy was about to do is dropped.
        EnemyAnimator()->SetBool("charge", false);
        EnemyAnimator()->SetBool("block", false);
        EnemyAnimator()->SetTrigger("hit");
        ASSERT_TRUE(StepUntilEnemyIn("Hit"));
        ASSERT_TRUE(StepUntilEnemyIn("Move"));
    }
};
