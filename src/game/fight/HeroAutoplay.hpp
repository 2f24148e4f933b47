#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace ember::game {

class GameManager;

// A demo player for the hero. It plays only through the director's on-screen control entry
// points, exactly what the buttons call: walks in, punches in combos, blocks enemy shots in
// flight, charges when low, fires specials and now and then teleports. Its choices use the
// world's seeded random, so a run is the same for the same seed.
class HeroAutoplay : public ember::Component {
  public:
    float thinkInterval = 0.1f;  // seconds between decisions (plus up to as much again)
    float punchReach = 1.3f;     // walks in until this close
    float blockDistance = 4.5f;  // raises the block against an enemy shot this close
    float specialCoolDown = 1.5f;
    float comboPause = 0.8f;  // after three punches

    void Update() override;

  private:
    GameManager* Director();
    void ReleaseAll(GameManager& gm);
    void Walk(GameManager& gm, int direction);
    bool EnemyShotIncoming(float heroX) const;

    ember::ObjectRef director_;
    ember::ObjectRef hero_, foe_;
    int moveHeld_ = 0;  // -1 left, +1 right
    bool blockHeld_ = false;
    bool chargeHeld_ = false;
    bool teleportHeld_ = false;
    float thinkTimer_ = 0;
    float specialTimer_ = 0;
    float comboTimer_ = 0;
    int comboPresses_ = 0;
};

}  // namespace ember::game
