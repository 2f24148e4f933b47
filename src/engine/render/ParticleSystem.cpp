/*
 * Runs one emitter component: it spawns particles over a timed cycle, moves and ages them, and
 * turns them into positions, sizes and colours to draw. Awake registers the emitter with the
 * render system; Play and Stop only set flags and timers. Simulate advances the live particles
 * first, then fires bursts and the steady rate through Emit, which caps the count and hands each
 * particle to SpawnOne. CollectViews reads the result without changing it. World-space particles
 * keep the place they were born in, local ones are offset from the object when drawn.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace ember {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kMaxCyclesPerStep = 8;  // a long frame does not replay a short cycle forever

// Depth first, an object's own emitters before its children's; empty child slots are skipped.
template <class F>
void VisitEmitters(GameObject& object, F& f) {
    for (auto& c : object.Components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) f(*ps);
    const Transform& t = object.transform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (Transform* child = t.Child(i)) VisitEmitters(child->Owner(), f);
}

// Rounds to nearest, so 0 to 255 at t = 0.5 gives 128. t must stay within 0..1 or the result may
// not fit a byte.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}
}  // namespace

template <class F>
void ParticleSystem::ForEachInTree(F&& f) {
    VisitEmitters(gameObject(), f);
}

ParticleSystem::~ParticleSystem() {
    Unregister();
}

void ParticleSystem::Awake() {
    system_ = world().GetSystem<RenderSystem>();
    if (system_) {
        system_->Register(*this);
    } else {
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true))
            spdlog::warn(
                "particles on \"{}\" will not run: install the RenderSystem before "
                "building objects",
                gameObject().name);
    }
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDestroy() {
    Unregister();
}

// Reached from both OnDestroy and the destructor; clearing system_ makes the second call do
// nothing.
void ParticleSystem::Unregister() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

void ParticleSystem::Seed(std::uint64_t seed) {
    rng_ = seed;
}

float ParticleSystem::NextUnit() {
    // splitmix64: tiny state, good enough spread for effects, identical on every platform.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result is at least 0 and never rounds up to 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

bool ParticleSystem::Mirrored() const {
    return transform().LossyScale().x < 0;
}

bool ParticleSystem::ShouldDraw() const {
    return enabled && !gameObject().IsBeingDestroyed() && gameObject().ActiveInHierarchy();
}

// --- Control -------------------------------------------------------------------------------

void ParticleSystem::Play(bool withChildren) {
    auto play = [](ParticleSystem& ps) {
        // An emitter already emitting keeps its cycle. One that has finished starts again, even
        // while its old particles are still alive.
        if (ps.emitting_) return;
        ps.playing_ = ps.emitting_ = true;
        ps.cycleTime_ = 0;
        ps.emitDebt_ = 0;
        ps.burstFired_.assign(ps.bursts.size(), false);
    };
    if (withChildren)
        ForEachInTree(play);
    else
        play(*this);
}

void ParticleSystem::Stop(bool withChildren) {
    // Live particles stay and Simulate goes on ageing them; only new emission ends.
    auto stop = [](ParticleSystem& ps) { ps.playing_ = ps.emitting_ = false; };
    if (withChildren)
        ForEachInTree(stop);
    else
        stop(*this);
}

void ParticleSystem::StopAndClear() {
    ForEachInTree([](ParticleSystem& ps) {
        ps.playing_ = ps.emitting_ = false;
        ps.particles_.clear();
        ps.emitDebt_ = 0;
    });
}

void ParticleSystem::Emit(int count) {
    // Requests beyond maxParticles are dropped, not queued: with 95 alive of 100, Emit(10) spawns
    // 5.
    const int room = std::max(0, maxParticles - ParticleCount());
    const int n = std::min(count, room);
    if (n <= 0) return;
    // Where the object is and which way it faces, once for the whole batch (local particles
    // need neither: they follow the object as they are drawn).
    const bool world = simulationSpace == Space::World;
    const Vec2 origin = world ? transform().Position().xy() : Vec2{};
    const bool mirrored = world && Mirrored();
    for (int i = n; i > 0; --i) SpawnOne(origin, mirrored);
}

void ParticleSystem::SpawnOne(Vec2 origin, bool mirrored) {
    // Draw every random number whatever the settings, so one field does not reshuffle the rest.
    const float angleJitter = NextUnit() - 0.5f;
    const float speed = RandomIn(startSpeed);
    const float lifetime = RandomIn(startLifetime);
    const float shapeAngle = NextUnit() * 2 * std::numbers::pi_v<float>;
    // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at half
    // the radius, which encloses a quarter of the area.
    const float shapeDistance = shapeRadius * std::sqrt(NextUnit());

    Particle p;
    const bool world = simulationSpace == Space::World;
    // spread is the full width in degrees: direction 90 with spread 30 gives 75 to 105.
    float angle = direction + angleJitter * spread;
    Vec2 offset{std::cos(shapeAngle) * shapeDistance, std::sin(shapeAngle) * shapeDistance};
    if (world && mirrored) {  // local particles are mirrored as they are drawn instead
        // Reflects the heading left to right, so 60 degrees becomes 120.
        angle = 180 - angle;
        offset.x = -offset.x;
    }
    p.velocity = {std::cos(angle * kDegToRad) * speed, std::sin(angle * kDegToRad) * speed};
    p.position = world ? origin + offset : offset;
    // The floor keeps the age / lifetime division in CollectViews away from zero.
    p.lifetime = std::max(1e-3f, lifetime);
    particles_.push_back(p);
}

// --- Simulation ----------------------------------------------------------------------------

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;

    // Exponential decay makes drag independent of the step length: two half steps slow a particle
    // as much as one whole step.
    const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    const float fall = gravity * dt;
    // Moves every particle without a branch, then drops the expired only on a step where one
    // ran out.
    bool expired = false;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= fall;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
        expired |= p.age >= p.lifetime;
    }
    // Runs before emission, so the expired free their room under maxParticles in the same step.
    if (expired) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        // Bursts added since Play count as not yet fired.
        if (burstFired_.size() != bursts.size()) burstFired_.resize(bursts.size(), false);
        float end = cycleTime_ + dt;
        // Each pass covers one cycle or the part of it this step reaches. With a looping cycle of
        // 1 and end at 2.3, the passes run to 1, to 1 again, then to 0.3.
        for (int pass = 0; pass < kMaxCyclesPerStep; ++pass) {
            const float until = std::min(end, cycle);
            for (std::size_t i = 0; i < bursts.size(); ++i)
                if (!burstFired_[i] && bursts[i].time <= until) {
                    burstFired_[i] = true;
                    Emit(bursts[i].count);
                }
            emitDebt_ += emissionRate * (until - cycleTime_);
            const int due = static_cast<int>(emitDebt_);
            // The fraction carries over: 0.8 particles due per step spawns none at first, then one
            // with 0.6 left.
            emitDebt_ -= static_cast<float>(due);
            Emit(due);
            if (end < cycle) {
                cycleTime_ = end;
                break;
            }
            if (!looping) {
                cycleTime_ = cycle;
                emitting_ = false;
                break;
            }
            end -= cycle;
            cycleTime_ = 0;
            std::fill(burstFired_.begin(), burstFired_.end(), false);
        }
        cycleTime_ = std::min(cycleTime_, cycle);
    }
    // A finished one-shot still counts as playing until its last particle is gone.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::CollectViews(std::vector<View>& out) const {
    // Appends to out without clearing it. Mirroring happens here for local particles: an origin x
    // of 5 and an offset of 2 draw at 3 when flipped.
    const Vec2 origin = transform().RenderPosition().xy();
    const float sign = Mirrored() ? -1.0f : 1.0f;
    const bool local = simulationSpace == Space::Local;
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        View v;
        v.position =
            local ? Vec2{origin.x + p.position.x * sign, origin.y + p.position.y} : p.position;
        v.size = Lerp(startSize, endSize, t);
        v.color = {LerpByte(startColor.r, endColor.r, t), LerpByte(startColor.g, endColor.g, t),
                   LerpByte(startColor.b, endColor.b, t), LerpByte(startColor.a, endColor.a, t)};
        out.push_back(v);
    }
}

}  // namespace ember
