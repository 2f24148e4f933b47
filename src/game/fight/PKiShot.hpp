#pragma once

#include "engine/core/Handle.hpp"
#include "game/fight/Projectile.hpp"

namespace ember::game {

// A hero shot (tag "PSub1" or "PSub2"): hits the enemy, and meets enemy shots by the clash rule.
class PKiShot : public Projectile {
  public:
    ember::ObjectRef player;
    ember::ObjectRef enemy;
    ember::ObjectRef gameManager;
    int subANum = 1;

    void Start() override;  // the shot's creation
    void OnTriggerEnter2D(ember::Collider2D& other) override;

  private:
    void Explode();  // after the explosion sound: effect, shooting flag, removal
    void PlayExplosionSound();
    bool exploded_ = false;
};

}  // namespace ember::game
