#pragma once

#include <string>

#include "app/Options.hpp"
#include "engine/core/World.hpp"

namespace ember::app {

// A fight started from the command line (--fight, --demo): sets the match selection the way
// the menu's fight button does, lets the demo bot play the hero, and reports the result.
class FightSetup {
  public:
    explicit FightSetup(const Options& options) : options_(options) {}

    // Returns the scene to open first: the fight scene for a quick fight, else `scene`.
    std::string Prepare(World& world, const std::string& scene);
    void AfterFrame(World& world);
    // A headless quick fight ends a second of real time after its result.
    bool Finished() const { return finished_; }
    void Report(const World& world) const;

  private:
    const Options& options_;
    bool active_ = false;
    bool running_ = false;
    bool over_ = false;
    bool finished_ = false;
    double goTime_ = 0, overTime_ = 0, overRealTime_ = 0;
    float heroLife_ = 0, enemyLife_ = 0;
};

}  // namespace ember::app
