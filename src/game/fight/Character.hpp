#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Prefab.hpp"

namespace ember {
class Rigidbody2D;
class Animator;
class SpriteRenderer;
class ParticleSystem;
class Collider2D;
}  // namespace ember

namespace ember::game {

struct FightState;
struct MatchSelection;

// Data-only base of the two fighters. The template (fighter resource) fills the public object
// templates; each fighter fetches its own body, animator and sprite at set-up.
class Character : public ember::Component {
  public:
    enum class State {
        Idle = 0,
        Move = 1,
        Block = 2,
        Down = 3,
        Teleport = 4,
        Attack = 5,
        KiShot = 6,
        SubAttack1 = 7,
        SubAttack2 = 8,
        SubAttack3 = 9,
        Charge = 10,
        Hit = 11,
        Flyback = 12,
        Dead = 13,
    };

    ember::ComponentRef<ember::Rigidbody2D> rigidBody;
    ember::ComponentRef<ember::Animator> animator;
    ember::ComponentRef<ember::SpriteRenderer> spriteRenderer;
    float moveSpeed = 0;

    ember::ObjectRef kiShotStart;  // where shots appear
    ember::PrefabPtr kiShot;
    ember::PrefabPtr subAttack1;
    ember::PrefabPtr subAttack2;
    ember::PrefabPtr punchEffect;  // shown where this fighter is punched
    ember::PrefabPtr explodeEffect1;
    ember::PrefabPtr explodeEffect2;

  protected:
    // The shared state of this fighter's world, looked up on first use.
    FightState& fight() { return fight_ ? *fight_ : BindState(); }
    MatchSelection& selection();

  private:
    FightState& BindState();
    FightState* fight_ = nullptr;
};

const char* StateName(Character::State s);

}  // namespace ember::game
