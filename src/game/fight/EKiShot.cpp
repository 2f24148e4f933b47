#include "game/fight/EKiShot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/fight/ShotClash.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

void EKiShot::Start() {
    FightState& fight = FightOf(world());
    rigidBody = gameObject().GetComponentRef<Rigidbody2D>();
    enemy = world().FindRefWithTag(tags::kEnemy);
    player = world().FindRefWithTag(tags::kPlayer);
    speed = kShotSpeed;
    subANum = fight.theESub;
    gameManager = world().FindRefWithTag(tags::kGameManage);
    if (auto* gm = DirectorOf(gameManager)) {
        if (gameObject().tag == tags::kESub1)
            gm->PlaySmallSoundFE();
        else
            gm->PlayBigSoundFE();
    }
    FaceOwner(fight.eFacingRight);
    ++fight.tally.enemyShots;
}

void EKiShot::OnTriggerEnter2D(Collider2D& other) {
    FightState& fight = FightOf(world());
    if (exploded_) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == tags::kPlayer) {
        PlayExplosionSound();
        ++fight.tally.enemyShotHits;
        if (auto* target = other.gameObject().GetComponent<Player>())
            target->TakeBlow({Blow::Side::Enemy, Blow::Kind::Shot, fight.eProjHitStrength,
                              transform().Position()});
        Explode();
    } else if (tag == tags::kPSub1 || tag == tags::kPSub2) {
        if (ClashDestroys(fight._difficulty, tag, gameObject().tag).enemy) {
            PlayExplosionSound();
            Explode();
        }
    }
}

void EKiShot::PlayExplosionSound() {
    if (auto* gm = DirectorOf(gameManager)) {
        if (gameObject().tag == tags::kESub1)
            gm->PlayExSmallSoundFE();
        else
            gm->PlayExBigSoundFE();
    }
}

void EKiShot::Explode() {
    exploded_ = true;
    if (!enemy) enemy = world().FindRefWithTag(tags::kEnemy);
    GameObject* e = enemy.Get();
    SpawnExplosion(e ? e->GetComponent<Enemy>() : nullptr, subANum);
    world().Destroy(Object());
}

}  // namespace ember::game
