/*
 * Runs a shot from launch to explosion for either side, with side_ supplying the tags, sounds and
 * FightState members that differ between hero and enemy. A shot joins the world's list in Awake,
 * and Start launches and counts it. Touching its target makes it strike and explode; touching a
 * rival shot leaves it to the clash rule whether it explodes.
 */
#include "game/fight/KiShot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Character.hpp"
#include "game/fight/ShotClash.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

std::vector<ComponentRef<KiShot>>& ShotsOf(World& world) {
    return GameState::Of(world).shots;
}

void KiShot::Awake() {
    ShotsOf(world()).emplace_back(Object(), this);
}

void KiShot::Start() {
    FightState& fight = FightOf(world());
    rigidBody = gameObject().GetComponentRef<Rigidbody2D>();
    enemy = world().FindRefWithTag(tags::kEnemy);
    player = world().FindRefWithTag(tags::kPlayer);
    speed = kShotSpeed;
    // Copied now, so a later sub-attack by the same fighter does not change the number this shot
    // explodes with.
    subANum = fight.*side_->subAttack;
    gameManager = world().FindRefWithTag(tags::kGameManage);
    Cue(side_->launchSmall, side_->launchBig);
    FaceOwner(fight.*side_->ownerFacingRight);
    Launched(fight);
    ++(fight.tally.*side_->shots);
}

void KiShot::OnTriggerEnter2D(Collider2D& other) {
    FightState& fight = FightOf(world());
    // Keeps a shot that has exploded from striking or clashing again.
    if (exploded_) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == side_->targetTag) {
        Cue(side_->explodeSmall, side_->explodeBig);
        ++(fight.tally.*side_->hits);
        side_->strike(other.gameObject(), {side_->side, Blow::Kind::Shot, fight.*side_->hitStrength,
                                           transform().Position()});
        Explode();
    } else if (tag == side_->rivalSmallTag || tag == side_->rivalBigTag) {
        Clashed(fight);
        if (LosesClash(fight, tag)) {
            Cue(side_->explodeSmall, side_->explodeBig);
            Explode();
        }
    }
}

bool KiShot::Small() const {
    return gameObject().tag == side_->smallTag;
}

// The clash rule is written hero shot first.
bool KiShot::LosesClash(FightState& fight, std::string_view rivalTag) const {
    const std::string_view own = gameObject().tag;
    // ClashDestroys takes the hero shot's tag before the enemy's, so an enemy shot passes its own
    // tag last and reads the enemy half of the result.
    if (side_->side == Blow::Side::Hero)
        return ClashDestroys(fight._difficulty, own, rivalTag).hero;
    return ClashDestroys(fight._difficulty, rivalTag, own).enemy;
}

void KiShot::Cue(void (GameManager::*small)(), void (GameManager::*big)()) {
    if (GameManager* gm = DirectorOf(gameManager)) (gm->*(Small() ? small : big))();
}

void KiShot::Explode() {
    FightState& fight = FightOf(world());
    exploded_ = true;
    ObjectRef& owner = side_->side == Blow::Side::Hero ? player : enemy;
    if (!owner) owner = world().FindRefWithTag(side_->ownerTag);
    GameObject* o = owner.Get();
    // With no owner left, SpawnExplosion is given a null Character.
    SpawnExplosion(o ? o->GetComponent<Character>() : nullptr, subANum);
    Exploded(fight);
    // Destroyed last, since the steps above still use this shot's members.
    world().Destroy(Object());
}

}  // namespace ember::game
