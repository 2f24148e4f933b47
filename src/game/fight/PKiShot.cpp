#include "game/fight/PKiShot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/FightStats.hpp"
#include "game/fight/Player.hpp"
#include "game/fight/ShotClash.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

void PKiShot::Start() {
    rigidBody = gameObject().GetComponentRef<Rigidbody2D>();
    enemy = world().FindRefWithTag("Enemy");
    player = world().FindRefWithTag("Player");
    speed = kShotSpeed;
    subANum = Player::thePSub;
    gameManager = world().FindRefWithTag("GameManage");
    if (auto* gm = DirectorOf(gameManager)) {
        if (gameObject().tag == "PSub1")
            gm->PlaySmallSoundF();
        else
            gm->PlayBigSoundF();
    }
    FaceOwner(Player::pFacingRight);
    GameManager::pShooting = true;
    ++FightStats::Get().heroShots;
}

void PKiShot::OnTriggerEnter2D(Collider2D& other) {
    if (exploded_) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == "Enemy") {
        PlayExplosionSound();
        ++FightStats::Get().heroShotHits;
        if (!enemy) enemy = world().FindRefWithTag("Enemy");  // replaced by a restart
        if (GameObject* e = enemy.Get())
            if (auto* target = e->GetComponent<Enemy>()) target->EnemyProjectileHit();
        Explode();
    } else if (tag == "ESub1" || tag == "ESub2") {
        ++FightStats::Get().clashes;
        if (ClashDestroys(GameManager::_difficulty, gameObject().tag, tag).hero) {
            PlayExplosionSound();
            Explode();
        }
    }
}

void PKiShot::PlayExplosionSound() {
    if (auto* gm = DirectorOf(gameManager)) {
        if (gameObject().tag == "PSub1")
            gm->PlayExSmallSoundF();
        else
            gm->PlayExBigSoundF();
    }
}

void PKiShot::Explode() {
    exploded_ = true;
    if (!player) player = world().FindRefWithTag("Player");
    GameObject* hero = player.Get();
    SpawnExplosion(hero ? hero->GetComponent<Player>() : nullptr, subANum);
    GameManager::pShooting = false;
    world().Destroy(Object());
}

}  // namespace ember::game
