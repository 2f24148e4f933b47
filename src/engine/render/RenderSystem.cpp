/*
 * Keeps the world's registered sprites and emitters, its screen layers and the current frame's
 * debug circles, and hands them out in drawing order. Registration appends to entries_, and
 * emitters go into emitters_ as well, so both lists must change together. Collecting sorts a copy
 * and leaves the registration order intact, while Animate walks the emitters alone and advances
 * those that would be drawn.
 */
#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace ember {

namespace {
// Spreads neighbouring ordinals into unrelated seeds: with base 1, the first two unseeded emitters
// mix (1, 1) and (1, 2). The result depends only on the two inputs, which keeps runs repeatable.
std::uint64_t MixSeed(std::uint64_t base, std::uint64_t ordinal) {
    std::uint64_t z = base + ordinal * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

RenderSystem& RenderSystem::Install(World& world) {
    if (auto* existing = world.GetSystem<RenderSystem>()) return *existing;
    return world.AddSystem<RenderSystem>(world);
}

// --- Screen layers -------------------------------------------------------------------------

void RenderSystem::AddScreenLayer(ScreenLayer* layer) {
    if (!layer || HasScreenLayer(layer)) return;
    layers_.push_back(layer);
}

void RenderSystem::RemoveScreenLayer(ScreenLayer* layer) {
    std::erase(layers_, layer);
}

bool RenderSystem::HasScreenLayer(const ScreenLayer* layer) const {
    return std::find(layers_.begin(), layers_.end(), layer) != layers_.end();
}

std::vector<ScreenLayer*> RenderSystem::ScreenLayersInOrder() const {
    std::vector<ScreenLayer*> ordered = layers_;
    std::stable_sort(ordered.begin(), ordered.end(), [](ScreenLayer* a, ScreenLayer* b) {
        return a->ScreenOrder() < b->ScreenOrder();
    });
    return ordered;
}

// --- World items ---------------------------------------------------------------------------

void RenderSystem::CollectWorldItems(std::vector<WorldItem>& out) const {
    out.clear();
    for (const Entry& e : entries_) {
        // Checked before the raw pointers are touched, since they are only good while the owner
        // lives.
        if (!e.owner.Get()) continue;
        if (e.sprite && e.sprite->ShouldDraw())
            out.push_back({e.sprite->sortingOrder, e.sprite, nullptr});
        else if (e.particles && e.particles->ShouldDraw() && e.particles->ParticleCount() > 0)
            out.push_back({e.particles->sortingOrder, nullptr, e.particles});
    }
    // Stable, so ties keep registration order, sprites and emitters alike: A, B, C with orders 0,
    // 5, 0 come out as A, C, B.
    std::stable_sort(out.begin(), out.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.sortingOrder < b.sortingOrder;
    });
}

// --- Debug shapes --------------------------------------------------------------------------

void RenderSystem::QueueDebugCircle(const DebugCircle& circle) {
    if (!debugDraw) return;
    const long long frame = world_->time().frameCount;
    if (debugFrame_ != frame) {  // the first shape of a frame drops the last frame's
        debugCircles_.clear();
        debugFrame_ = frame;
    }
    debugCircles_.push_back(circle);
}

const std::vector<RenderSystem::DebugCircle>& RenderSystem::DebugCircles() const {
    static const std::vector<DebugCircle> kNone;
    // Circles of an earlier frame may still be stored when nothing was queued since, so the frame
    // number decides.
    if (!debugDraw || debugFrame_ != world_->time().frameCount) return kNone;
    return debugCircles_;
}

// --- Registration --------------------------------------------------------------------------

void RenderSystem::Register(SpriteRenderer& sprite) {
    Unregister(sprite);
    entries_.push_back({sprite.Object(), &sprite, &sprite, nullptr});
}

void RenderSystem::Register(ParticleSystem& emitter) {
    // Registering again leaves one entry, moved to the end, which also moves it behind its ties in
    // drawing order.
    Unregister(emitter);
    entries_.push_back({emitter.Object(), &emitter, nullptr, &emitter});
    emitters_.push_back(entries_.back());
    // Only emitters with randomSeed 0 use up an ordinal, so their seeds follow the order they
    // register in.
    emitter.Seed(emitter.randomSeed ? emitter.randomSeed
                                    : MixSeed(particleSeed, ++emittersSeeded_));
}

void RenderSystem::Unregister(const Component& component) {
    std::erase_if(entries_, [&](const Entry& e) { return e.key == &component; });
    std::erase_if(emitters_, [&](const Entry& e) { return e.key == &component; });
}

void RenderSystem::Animate(World&, float dt) {
    if (dt <= 0) return;
    // Indexed, with the size read on each pass, so the loop stays valid if the list grows during
    // Simulate.
    for (std::size_t i = 0; i < emitters_.size(); ++i) {
        const Entry& e = emitters_[i];
        if (e.owner.Get() && e.particles->ShouldDraw()) e.particles->Simulate(dt);
    }
}

}  // namespace ember
