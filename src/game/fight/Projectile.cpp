/*
 * Carries an energy shot level across the stage and removes it beyond either edge. The physics
 * step sets the speed and the frame step checks the position. The helpers turn the shot to its
 * owner's side and spawn the owner's explosion.
 */
#include "game/fight/Projectile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/fight/Character.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

void Projectile::FixedUpdate() {
    // Only x is forced on each physics step; y keeps whatever the body has.
    if (rigidBody) rigidBody->SetVelocity({speed, rigidBody->velocity().y});
}

void Projectile::Update() {
    // Leaving the stage is silent: no explosion and the hero's shooting flag stays as it is.
    const float x = transform().Position().x;
    if (x > kStageEdge || x < -kStageEdge) world().Destroy(Object());
}

void Projectile::FaceOwner(bool ownerFacingRight) {
    if (!ownerFacingRight) {
        // Negates the current scale, so a second call with false would mirror the shot back while
        // speed stays at -6.
        Vec3 s = transform().LocalScale();
        s.x = -s.x;
        transform().SetLocalScale(s);
        speed = -kShotSpeed;
    }
}

void Projectile::SpawnExplosion(const Character* owner, int subAttack) {
    if (!owner) return;
    // A subAttack other than 1 takes the second effect.
    const PrefabPtr& effect = subAttack == 1 ? owner->explodeEffect1 : owner->explodeEffect2;
    if (!effect) return;
    const Vec3 p = transform().Position();
    world().Instantiate(*effect, {p.x + 1, p.y, 0});
}

GameManager* Projectile::DirectorOf(const ObjectRef& gameManager) {
    GameObject* o = gameManager.Get();
    return o ? o->GetComponent<GameManager>() : nullptr;
}

}  // namespace ember::game
