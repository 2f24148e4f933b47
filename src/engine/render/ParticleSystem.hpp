#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace ember {

class RenderSystem;

// A general particle emitter: continuous emission plus timed bursts over a cycle of `duration`
// seconds, simulated on scaled time by the render system (frozen at time scale 0). Directions
// are degrees (0 = +x, 90 = up) and mirror with the object. Each emitter has its own seeded
// generator, so runs with the same setup give the same particles.
class ParticleSystem : public Component {
  public:
    struct Range {
        float min = 1, max = 1;
    };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };
    enum class Space { Local, World };  // local particles follow the object as it moves

    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10;  // particles per second
    std::vector<Burst> bursts;
    Range startLifetime{1, 1};               // seconds
    Range startSpeed{1, 1};                  // units per second
    float direction = 90;                    // degrees
    float spread = 30;                       // full width of the cone around `direction`, degrees
    float gravity = 0;                       // units/s^2, pulls towards -y
    float drag = 0;                          // fraction of velocity lost per second (exponential)
    float startSize = 0.2f, endSize = 0.2f;  // diameter in world units, lerped over life
    Color startColor{255, 255, 255, 255}, endColor{255, 255, 255, 0};
    float shapeRadius = 0;  // particles start anywhere within this disc around the object
    Space simulationSpace = Space::World;
    int maxParticles = 200;
    bool additive = false;
    int sortingOrder = 0;
    std::uint64_t randomSeed = 0;  // 0: the render system hands out one per emitter

    struct Particle {
        Vec2 position;  // world units; relative to the object (unmirrored) in local space
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };
    // A particle as drawn this frame.
    struct View {
        Vec2 position;  // world
        float size;
        Color color;
    };

    // Plays this emitter (and those on child objects when withChildren): a stopped emitter
    // starts a new cycle; a playing one goes on.
    void Play(bool withChildren = true);
    // Stops emitting; live particles play out.
    void Stop(bool withChildren = true);
    // Stops emitting and removes every particle, here and on all child objects.
    void StopAndClear();
    // Emits `count` particles now, whether playing or not (within maxParticles).
    void Emit(int count);

    // Emitting, or a finished non-looping cycle whose particles are still alive.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Drawn this frame: enabled and active.
    bool ShouldDraw() const;
    // Appends the live particles in world space at the object's drawing position.
    void CollectViews(std::vector<View>& out) const;

    // Advances emission and particles by dt seconds (called by the render system).
    void Simulate(float dt);
    // Replaces the generator's state (the render system seeds each emitter once).
    void Seed(std::uint64_t seed);

    ParticleSystem() = default;
    ~ParticleSystem() override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void Unregister();
    void SpawnOne(Vec2 origin, bool mirrored);
    float NextUnit();  // uniform in [0, 1)
    float RandomIn(Range r) { return r.min + (r.max - r.min) * NextUnit(); }
    bool Mirrored() const;
    template <class F>
    void ForEachInTree(F&& f);

    RenderSystem* system_ = nullptr;
    std::vector<Particle> particles_;
    std::vector<bool> burstFired_;
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the emission rate
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace ember
