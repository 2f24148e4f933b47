#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Painter.hpp"

namespace ember {

class SpriteRenderer;
class ParticleSystem;

// The drawing side of a world, whatever backend draws it: the camera, the sprites and particle
// systems to draw, the screen layers (UI) on top, and the debug shapes of this frame. Simulates
// particles in Animate, so headless runs see the same particles as a window.
class RenderSystem : public WorldSystem {
  public:
    // The world's render system, added on first use. Call it before building scenes: sprites
    // and emitters register with it when they wake.
    static RenderSystem& Install(World& world);
    explicit RenderSystem(World& world) : world_(&world) {}

    Camera camera;
    bool debugDraw = false;          // F3 in the window
    std::uint64_t particleSeed = 1;  // emitters without their own seed derive theirs from it

    // --- Screen layers: drawn after the world, ascending ScreenOrder, ties by registration.
    // The layer's owner removes it before the layer dies.
    void AddScreenLayer(ScreenLayer* layer);  // null and duplicates are ignored
    void RemoveScreenLayer(ScreenLayer* layer);
    bool HasScreenLayer(const ScreenLayer* layer) const;
    std::vector<ScreenLayer*> ScreenLayersInOrder() const;

    // --- World items, in drawing order (ascending sortingOrder, ties by registration).
    struct WorldItem {
        int sortingOrder = 0;
        SpriteRenderer* sprite = nullptr;  // exactly one of the two is set
        ParticleSystem* particles = nullptr;
    };
    void CollectWorldItems(std::vector<WorldItem>& out) const;

    // --- Debug shapes: kept for the frame they were queued in, only while debugDraw is on.
    struct DebugCircle {
        Vec2 centre;
        float radius = 0;
        Color color;
    };
    void QueueDebugCircle(const DebugCircle& circle);
    const std::vector<DebugCircle>& DebugCircles() const;

    // --- Registration, by the components themselves (Awake, OnDestroy and destructor).
    void Register(SpriteRenderer& sprite);
    void Register(ParticleSystem& emitter);
    void Unregister(const Component& component);
    int RegisteredCount() const { return static_cast<int>(entries_.size()); }

    void Animate(World& world, float dt) override;

  private:
    struct Entry {
        ObjectRef owner;  // guards the pointers below
        const Component* key;
        SpriteRenderer* sprite;
        ParticleSystem* particles;
    };
    World* world_;
    std::vector<Entry> entries_;
    std::vector<Entry> emitters_;  // the particle entries again, for Animate
    std::vector<ScreenLayer*> layers_;
    std::vector<DebugCircle> debugCircles_;
    long long debugFrame_ = -1;
    std::uint64_t emittersSeeded_ = 0;
};

}  // namespace ember
