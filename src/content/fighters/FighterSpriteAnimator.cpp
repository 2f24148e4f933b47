/*
 * Picks the sprite for a fighter from its animator's state and clip time. State indexes are
 * translated to poses once, so the per-frame work is a table lookup rather than string
 * comparisons. Without an animator, or in a state with no pose, it shows Idle.
 */
#include "content/fighters/FighterSpriteAnimator.hpp"

#include <cmath>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace content {

namespace {

int PoseForState(std::string_view state) {
    if (state == "Move") return static_cast<int>(Pose::Walk);  // the enemy's walking state
    for (Pose p : kAllPoses)
        if (PoseName(p) == state) return static_cast<int>(p);
    return -1;
}

// Poses that cycle while their state lasts; the others play once and hold their last frame.
bool Cycles(Pose p) {
    return p == Pose::Idle || p == Pose::Walk || p == Pose::Charge || p == Pose::Block;
}

}  // namespace

void FighterSpriteAnimator::Awake() {
    animator_ = gameObject().GetComponentRef<ember::Animator>();
    sprite_ = gameObject().GetComponentRef<ember::SpriteRenderer>();
    // Sets a first sprite at once, without waiting for the first late update.
    LateUpdate();
}

void FighterSpriteAnimator::MapStates() {
    poseOfState_.clear();
    if (!animator_ || !animator_->controller) return;
    for (const auto& state : animator_->controller->States())
        poseOfState_.push_back(PoseForState(state.name));
}

void FighterSpriteAnimator::LateUpdate() {
    if (!frames || !sprite_) return;
    Pose pose = Pose::Idle;
    float t = 0;
    if (animator_) {
        // Tried again on each update while the table is empty, so a controller assigned after
        // Awake is still picked up.
        if (poseOfState_.empty()) MapStates();
        int s = animator_->CurrentStateIndex();
        if (s >= 0 && s < static_cast<int>(poseOfState_.size()) && poseOfState_[s] >= 0)
            pose = static_cast<Pose>(poseOfState_[s]);
        float n = animator_->NormalizedTime();
        // A cycling pose keeps the fraction, so 2.25 gives 0.25. A one-shot stops at 0.999, which
        // with four frames gives index 3, the last.
        t = Cycles(pose) ? n - std::floor(n) : std::fmin(std::fmax(n, 0.0f), 0.999f);
    }
    const auto& list = frames->Of(pose);
    if (list.empty()) return;
    auto frame = static_cast<std::size_t>(t * static_cast<float>(list.size()));
    // The fraction of a tiny negative time can round up to 1.0, which would index one past the
    // end.
    const auto& picked = list[std::min(frame, list.size() - 1)];
    if (sprite_->sprite != picked) sprite_->sprite = picked;  // no shared count touched each frame

    bool charging = pose == Pose::Charge;
    // Acts only on a change, so Play is not called again on every frame of a charge.
    if (chargeAura && charging != auraOn_) {
        if (charging)
            chargeAura->Play();
        else
            chargeAura->StopAndClear();
        auraOn_ = charging;
    }
}

}  // namespace content
