/*
 * Keeps the registered animators in one list and ticks them in order, while letting a tick change
 * that list. Registering appends an entry; unregistering blanks one and marks the list dirty.
 * Blanked entries are erased at once when no pass is running, otherwise when the pass ends, so
 * indices hold still during the loop.
 */
#include "engine/anim/AnimatorSystem.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"

namespace ember {

AnimatorSystem& AnimatorSystem::Install(World& world) {
    if (auto* existing = world.GetSystem<AnimatorSystem>()) return *existing;
    return world.AddSystem<AnimatorSystem>();
}

void AnimatorSystem::Register(Animator& animator) {
    entries_.push_back({ComponentRef<Animator>(animator.Object(), &animator), &animator});
}

void AnimatorSystem::Unregister(const Animator& animator) {
    for (auto& e : entries_)
        if (e.key == &animator) {
            e.ref.Reset();
            e.key = nullptr;
            dirty_ = true;
        }
    if (!animating_) Compact();
}

void AnimatorSystem::Compact() {
    if (!dirty_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.key == nullptr; });
    dirty_ = false;
}

void AnimatorSystem::Animate(World&, float dt) {
    if (dt <= 0) return;
    animating_ = true;
    // Index loop over the entries present now: callbacks may register (appended, played from
    // a later frame) or unregister (blanked) animators while this runs.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each time, since a Tick that registers an animator may reallocate
        // entries_. Blanked entries give null here and are skipped.
        Animator* a = entries_[i].ref.Get();
        if (a && a->Ready()) a->Tick(dt);
    }
    animating_ = false;
    Compact();
}

int AnimatorSystem::AnimatorCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.ref.Get(); }));
}

}  // namespace ember
