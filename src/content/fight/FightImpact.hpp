#pragma once

#include <string_view>

#include "content/fight/ScreenShake.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace ember {
class AudioSource;
}  // namespace ember

namespace ember::game {
class SavedProgress;
}

namespace ember {
class SpriteRenderer;
}

namespace content {

class FightCamera;

// The player's choice of impact effects, each under a store key of its own (missing: on).
struct ImpactSettings {
    bool shake = true, flash = true, sparks = true, rumble = true;

    static constexpr std::string_view kShakeKey = "impactShake";
    static constexpr std::string_view kFlashKey = "impactFlash";
    static constexpr std::string_view kSparksKey = "impactSparks";
    static constexpr std::string_view kRumbleKey = "impactRumble";
    static ImpactSettings Load(const ember::game::SavedProgress& progress);
    void Store(ember::game::SavedProgress& progress) const;  // written, not yet saved
};

// How the fight's blows are felt: the screen shakes, the struck fighter flashes white, sparks
// grow with the blow, a clash bursts, pads rumble, and a knockout shows "K.O." with its sound.
// Only watches the fight: it reads the fight state and the effects the fighters spawn, and
// writes nothing any fight rule reads.
class FightImpact : public ember::Component {
  public:
    ember::ObjectRef koBanner;  // shown at a knockout
    ember::ComponentRef<ember::AudioSource> koSource;
    ember::AudioClipPtr koClip;

    FightImpact() { receivesLateUpdate_ = true; }
    void Start() override;
    void LateUpdate() override;

    // From an effect as it appears (ImpactCue): a blow of this kind landed here.
    void OnBlow(Blow blow, ember::GameObject& effect);

    const ImpactSettings& Settings() const { return settings_; }
    const ScreenShake& Shake() const { return shake_; }

  private:
    void Flash(bool hero);
    void Rumble(Blow blow);
    void AddClashBurst(ember::Vec2 at);

    ImpactSettings settings_;
    ScreenShake shake_;
    float heroLife_ = 0, enemyLife_ = 0;
    int clashes_ = 0;
    bool knockedOut_ = false;
    float heroGlow_ = 0, enemyGlow_ = 0;  // seconds of flash left
    ember::ObjectRef hero_, enemy_;
    // The fighters' sprites, found again only when a fighter was replaced.
    ember::ComponentRef<ember::SpriteRenderer> heroSprite_, enemySprite_;
    ember::ComponentRef<FightCamera> camera_;  // found again only when it is gone or hidden
    ember::Vec2 lastShot_{0, 0};
    long long lastShotFrame_ = -1;
};

// Rides on a hit effect's template: tells the fight's impact effects the blow landed.
class ImpactCue : public ember::Component {
  public:
    Blow blow = Blow::Punch;
    void Awake() override;
};

}  // namespace content
