#include "game/fight/PKiShot.hpp"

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

void PKiShot::Start() {
    FightState& fight = FightOf(world());
    rigidBody = gameObject().GetComponentRef<Rigidbody2D>();
    enemy = world().FindRefWithTag(tags::kEnemy);
    player = world().FindRefWithTag(tags::kPlayer);
    speed = kShotSpeed;
    subANum = fight.thePSub;
    gameManager = world().FindRefWithTag(tags::kGameManage);
    if (auto* gm = DirectorOf(gameManager)) {
        if (gameObject().tag == tags::kPSub1)
            gm->PlaySmallSoundF();
        else
            gm->PlayBigSoundF();
    }
    FaceOwner(fight.pFacingRight);
    fight.pShooting = true;
    ++fight.tally.heroShots;
}

void PKiShot::OnTriggerEnter2D(Collider2D& other) {
    FightState& fight = FightOf(world());
    if (exploded_) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == tags::kEnemy) {
        PlayExplosionSound();
        ++fight.tally.heroShotHits;
        if (auto* target = other.gameObject().GetComponent<Enemy>())
            target->TakeBlow({Blow::Side::Hero, Blow::Kind::Shot, fight.pProjHitStrength,
                              transform().Position()});
        Explode();
    } else if (tag == tags::kESub1 || tag == tags::kESub2) {
        ++fight.tally.clashes;
        if (ClashDestroys(fight._difficulty, gameObject().tag, tag).hero) {
            PlayExplosionSound();
            Explode();
        }
    }
}

void PKiShot::PlayExplosionSound() {
    if (auto* gm = DirectorOf(gameManager)) {
        if (gameObject().tag == tags::kPSub1)
            gm->PlayExSmallSoundF();
        else
            gm->PlayExBigSoundF();
    }
}

void PKiShot::Explode() {
    FightState& fight = FightOf(world());
    exploded_ = true;
    if (!player) player = world().FindRefWithTag(tags::kPlayer);
    GameObject* hero = player.Get();
    SpawnExplosion(hero ? hero->GetComponent<Player>() : nullptr, subANum);
    fight.pShooting = false;
    world().Destroy(Object());
}

}  // namespace ember::game
