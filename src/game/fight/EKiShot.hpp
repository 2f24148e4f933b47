#pragma once

#include "engine/core/Handle.hpp"
#include "game/fight/Projectile.hpp"

namespace ember::game {

// An enemy shot (tag "ESub1" or "ESub2"): hits the hero, and meets hero shots by the clash rule.
class EKiShot : public Projectile {
  public:
    ember::ObjectRef player;
    ember::ObjectRef enemy;
    ember::ObjectRef gameManager;
    int subANum = 1;

    void Start() override;  // the shot's creation
    void OnTriggerEnter2D(ember::Collider2D& other) override;

  private:
    void Explode();  // after the explosion sound: effect and removal
    void PlayExplosionSound();
    bool exploded_ = false;
};

}  // namespace ember::game
