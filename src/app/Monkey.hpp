#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "app/FrameDriver.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Key.hpp"
#include "engine/input/PointerSink.hpp"

namespace ember::app {

// A seeded monkey that plays the whole game through the real frame loop, only where a player
// could: taps, holds and drags on shown, enabled, uncovered controls and on the screen, any
// keyboard key, pad buttons and sticks, Esc/Back, focus loss, and pauses. After every event it
// checks what must always hold (see Check) and, now and then, that Back leads home. A failure
// names the seed and the event index, which replay it with the same flags.
class Monkey : public FrameDriver {
  public:
    Monkey(std::uint64_t seed, long long events);

    // Drives the frame about to be stepped: feeds the current event's input, and between
    // events checks the invariants and picks the next event.
    void BeforeStep(World& world) override;

    bool Finished() const override { return finished_; }
    bool Failed() const override { return !failure_.empty(); }
    const std::string& Failure() const override { return failure_; }
    std::string Summary() const override;
    long long EventsDone() const { return done_; }

    // Events between two checks that repeated Back reaches the main menu (one more follows
    // each knockout).
    long long backProbeEvery = 400;
    // Real seconds the screen may go without any control a player could use.
    double stuckSeconds = 20;

  private:
    enum class Kind { Tap, Hold, Drag, Key, Back, Pad, Stick, FocusLoss, Wait, BackProbe };
    struct Event {
        Kind kind = Kind::Wait;
        int frames = 1;  // frames the event lasts
        int frame = 0;   // frames run so far
        Vec2 from, to;
        Key key{};
        GamepadButton pad{};
        GamepadAxis axis{};
        float axisValue = 0;
        int presses = 0;  // back probe: Back presses made
    };

    void Pick(World& world);
    void Feed(World& world);
    bool Check(World& world);
    bool ProbeBack(World& world);
    void Fail(const std::string& what);
    int Frames(int lo, int hi);
    long long Count(Kind kind) const {
        const auto it = kindCounts_.find(static_cast<int>(kind));
        return it == kindCounts_.end() ? 0 : it->second;
    }

    std::mt19937_64 rng_;
    std::uint64_t seed_;
    long long events_;
    long long done_ = 0;
    Event event_;
    bool started_ = false;
    bool finished_ = false;
    std::string failure_;
    std::string screen_;  // what was shown at the last check
    double lastControlTime_ = 0;
    std::map<std::string, int, std::less<>> kept_;  // unlocks and stages seen, never to go
    std::map<int, long long> kindCounts_;
    std::map<std::string, long long> sceneEvents_;
    long long probes_ = 0;
    bool koProbed_ = false;  // the knockout on screen has had its back probe
};

}  // namespace ember::app
