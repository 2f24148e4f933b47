#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "game/fight/Blow.hpp"
#include "game/fight/Projectile.hpp"

namespace ember::game {

struct FightState;
struct FightTally;

// What tells a hero shot from an enemy shot: its tags, the fight fields it reads, the tally
// counts it adds to, the director's cues of its side and the fighter it strikes.
struct KiShotSide {
    Blow::Side side;
    std::string_view smallTag;   // the small shot of this side; its other tag is the big one
    std::string_view ownerTag;   // the fighter who fires it
    std::string_view targetTag;  // the fighter it hits
    std::string_view rivalSmallTag, rivalBigTag;  // the other side's shots
    int FightState::*subAttack;                   // which sub-attack made it: the explosion
    bool FightState::*ownerFacingRight;
    float FightState::*hitStrength;
    int FightTally::*shots;
    int FightTally::*hits;
    void (GameManager::*launchSmall)();
    void (GameManager::*launchBig)();
    void (GameManager::*explodeSmall)();
    void (GameManager::*explodeBig)();
    void (*strike)(ember::GameObject& target, const Blow& blow);
};

// The struck fighter's component of type T takes the blow.
template <class T>
void StrikeFighter(ember::GameObject& target, const Blow& blow);

// A shot of either side, made by a sub-attack: it explodes on the other fighter, or on meeting
// one of the other side's shots when the clash rule says so. PKiShot and EKiShot only choose
// their side (and the hero's shot keeps a few books of its own).
class KiShot : public Projectile {
  public:
    ember::ObjectRef player;
    ember::ObjectRef enemy;
    ember::ObjectRef gameManager;
    int subANum = 1;

    void Awake() override;  // joins the world's shots
    void Start() override;  // the shot's creation
    void OnTriggerEnter2D(ember::Collider2D& other) override;

    Blow::Side Side() const { return side_->side; }
    // The first shot of `side` in `world`, by waking, whose object is active and not being
    // destroyed and for which `match` holds; null when there is none.
    template <class F>
    static KiShot* FindLive(ember::World& world, Blow::Side side, F&& match);

  protected:
    explicit KiShot(const KiShotSide& side) : side_(&side) {}
    // What one side's shots do besides, at their creation, on meeting a shot of the other
    // side (whoever loses) and on exploding.
    virtual void Launched(FightState&) {}
    virtual void Clashed(FightState&) {}
    virtual void Exploded(FightState&) {}

  private:
    bool Small() const;
    bool LosesClash(FightState& fight, std::string_view rivalTag) const;
    void Cue(void (GameManager::*small)(), void (GameManager::*big)());
    void Explode();  // after the explosion sound: effect, side's extras, removal
    const KiShotSide* side_;
    bool exploded_ = false;
};

// Forgets destroyed shots as it goes: a long fight's list stays as short as its live shots.
std::vector<ember::ComponentRef<KiShot>>& ShotsOf(ember::World& world);

template <class F>
KiShot* KiShot::FindLive(ember::World& world, Blow::Side side, F&& match) {
    auto& shots = ShotsOf(world);
    std::erase_if(shots, [](const ember::ComponentRef<KiShot>& ref) { return !ref; });
    for (const auto& ref : shots) {
        KiShot* shot = ref.Get();
        const ember::GameObject& o = shot->gameObject();
        if (shot->Side() != side || o.IsBeingDestroyed() || !o.ActiveInHierarchy()) continue;
        if (match(*shot)) return shot;
    }
    return nullptr;
}

template <class T>
void StrikeFighter(ember::GameObject& target, const Blow& blow) {
    if (auto* fighter = target.GetComponent<T>()) fighter->TakeBlow(blow);
}

}  // namespace ember::game
