/*
 * Turns changes in the fight state into screen shake, white flashes, sparks, pad rumble and the
 * knockout banner. Blows arrive by two routes: an effect that carries an ImpactCue reports itself
 * to OnBlow as it awakes, while LateUpdate compares the lives and the clash tally with the values
 * kept from the frame before. OnBlow also leaves the place and frame of the latest shot, where
 * LateUpdate can put a clash burst. Start must take the first values before LateUpdate compares
 * anything.
 */
#include "content/fight/FightImpact.hpp"

#include <algorithm>
#include <tuple>

#include "content/fight/FightCamera.hpp"
#include "content/fighters/FighterParticles.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"

namespace content {

using namespace ember;

namespace {

constexpr float kFlashSeconds = 0.12f;

bool Read(const game::SavedProgress& progress, std::string_view key) {
    return !progress.HasKey(key) || progress.GetInt(key) != 0;
}

// Every emitter of an effect, grown by `k`: bigger, faster and a few more particles.
void Grow(GameObject& o, float k) {
    if (auto* p = o.GetComponent<ParticleSystem>()) {
        p->startSize *= k;
        p->endSize *= k;
        p->startSpeed = {p->startSpeed.min * k, p->startSpeed.max * k};
        // The cast drops the fraction: a burst of 5 grown by 1.5 becomes 7, and a burst of 1 stays
        // 1 until k reaches 2.
        for (auto& b : p->bursts) b.count = static_cast<int>(static_cast<float>(b.count) * k);
    }
    for (int i = 0; i < o.transform().ChildCount(); ++i)
        if (Transform* c = o.transform().Child(i)) Grow(c->Owner(), k);
}

}  // namespace

ImpactSettings ImpactSettings::Load(const game::SavedProgress& progress) {
    ImpactSettings s;
    s.shake = Read(progress, kShakeKey);
    s.flash = Read(progress, kFlashKey);
    s.sparks = Read(progress, kSparksKey);
    s.rumble = Read(progress, kRumbleKey);
    return s;
}

void ImpactSettings::Store(game::SavedProgress& progress) const {
    progress.SetInt(kShakeKey, shake ? 1 : 0);
    progress.SetInt(kFlashKey, flash ? 1 : 0);
    progress.SetInt(kSparksKey, sparks ? 1 : 0);
    progress.SetInt(kRumbleKey, rumble ? 1 : 0);
}

// Without these starting values a tally already at 3 would set off a clash in the first
// LateUpdate, and a first blow would be missed against a kept life of 0.
void FightImpact::Start() {
    const auto& state = game::GameState::Of(world());
    settings_ = ImpactSettings::Load(state.progress);
    heroLife_ = state.fight.pLife;
    enemyLife_ = state.fight.eLife;
    clashes_ = state.fight.tally.clashes;
}

// No flash starts here, because the effect does not say who was struck; LateUpdate works that out
// from the lives.
void FightImpact::OnBlow(Blow blow, GameObject& effect) {
    if (settings_.shake) shake_.Start(blow);
    if (settings_.sparks && FeelOf(blow).sparks != 1) Grow(effect, FeelOf(blow).sparks);
    if (blow == Blow::Shot || blow == Blow::BigShot) {
        lastShot_ = effect.transform().Position().xy();
        lastShotFrame_ = world().time().frameCount;
    }
    Rumble(blow);
}

void FightImpact::Rumble(Blow blow) {
    if (!settings_.rumble) return;
    const BlowFeel feel = FeelOf(blow);
    world().input().Rumble(feel.rumble, feel.seconds);
}

void FightImpact::Flash(bool hero) {
    (hero ? heroGlow_ : enemyGlow_) = kFlashSeconds;
}

void FightImpact::AddClashBurst(Vec2 at) {
    auto& o = world().CreateObject("ClashBurst");
    o.transform().SetPosition({at.x, at.y, 0});
    SetUpClashRing(o.AddComponent<ParticleSystem>());
    SetUpClashFlash(world().CreateObject("ClashFlash", &o).AddComponent<ParticleSystem>());
    world().Destroy(o.Ref(), 0.8f);
}

void FightImpact::LateUpdate() {
    auto& fight = game::GameState::Of(world()).fight;
    // Unscaled time lets shake and flash run out even while the game's time is slowed or stopped.
    const float dt = world().time().unscaledDeltaTime;
    // Looked up again only when a restart or the next opponent replaced a fighter.
    if (!hero_) hero_ = world().FindRefWithTag(game::tags::kPlayer);
    if (!enemy_) enemy_ = world().FindRefWithTag(game::tags::kEnemy);

    // A life that went down took a blow: that fighter flashes.
    if (fight.pLife < heroLife_ && settings_.flash) Flash(true);
    if (fight.eLife < enemyLife_ && settings_.flash) Flash(false);
    // Stored after the comparison and also when a life rises, so a refill causes no flash and the
    // next loss counts from the new value.
    heroLife_ = fight.pLife;
    enemyLife_ = fight.eLife;

    // A restart that sets the tally back is no clash, and a jump from 2 to 4 in one frame gives
    // one burst.
    if (fight.tally.clashes > clashes_) {
        Vec2 at = lastShot_;
        // With no shot effect in this frame the stored place is stale, so the burst goes one unit
        // above the midpoint: fighters at (-2, -1) and (4, -1) give (1, 0).
        if (lastShotFrame_ != world().time().frameCount) {
            GameObject* h = hero_.Get();
            GameObject* e = enemy_.Get();
            if (h && e)
                at = (h->transform().Position().xy() + e->transform().Position().xy()) * 0.5f +
                     Vec2{0, 1};
        }
        if (settings_.shake) shake_.Start(Blow::Clash);
        if (settings_.sparks) AddClashBurst(at);
        Rumble(Blow::Clash);
    }
    clashes_ = fight.tally.clashes;

    // A fight that ends with both lives above zero is no knockout. Comparing with knockedOut_ then
    // starts the banner and sound once, on the first such frame.
    const bool ko = fight.gameOver && (fight.pLife <= 0 || fight.eLife <= 0);
    if (ko && !knockedOut_) {
        if (settings_.shake) shake_.Start(Blow::Knockout);
        Rumble(Blow::Knockout);
        if (GameObject* banner = koBanner.Get()) banner->SetActive(true);
        if (AudioSource* source = koSource.Get(); source && koClip) {
            source->clip = koClip;
            source->Play();
        }
    }
    if (!fight.gameOver && knockedOut_)  // a restart or the next opponent
        if (GameObject* banner = koBanner.Get()) banner->SetActive(false);
    knockedOut_ = ko;

    shake_.Advance(dt);
    // Clamped because a negative rest would not fit the unsigned glow below. With 0.06 s left the
    // glow is 127.
    heroGlow_ = std::max(0.0f, heroGlow_ - dt);
    enemyGlow_ = std::max(0.0f, enemyGlow_ - dt);
    for (auto [fighter, sprite, left] : {std::tuple{&hero_, &heroSprite_, heroGlow_},
                                         std::tuple{&enemy_, &enemySprite_, enemyGlow_}}) {
        GameObject* f = fighter->Get();
        if (!f) continue;
        if (!*sprite || !(sprite->Object() == *fighter))
            *sprite = f->GetComponentRef<SpriteRenderer>();
        if (SpriteRenderer* s = sprite->Get())
            s->glow = static_cast<std::uint8_t>(255.0f * left / kFlashSeconds);
    }
    FightCamera* camera = camera_.Get();
    if (!camera || !camera->gameObject().ActiveInHierarchy()) {
        camera = world().FindComponent<FightCamera>();
        camera_ = camera ? ComponentRef<FightCamera>(camera->Object(), camera)
                         : ComponentRef<FightCamera>();
    }
    // Written on each frame that has a camera, not just after a blow, so no old offset is left
    // standing.
    if (camera) camera->shake = shake_.Offset();
}

void ImpactCue::Awake() {
    if (auto* impact = world().FindComponent<FightImpact>()) impact->OnBlow(blow, gameObject());
}

}  // namespace content
