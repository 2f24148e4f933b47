#pragma once

#include <string>

#include "engine/core/World.hpp"

namespace ember::app {

// Something that plays the game through the frame loop in a player's place (a script, the
// monkey). It runs once per frame after the frame's input is fed and before key bindings and
// World::Step, and ends the run when it is done.
class FrameDriver {
  public:
    virtual ~FrameDriver() = default;
    virtual void BeforeStep(World& world) = 0;
    virtual bool Finished() const = 0;
    virtual bool Failed() const = 0;
    // What went wrong, ready to print.
    virtual const std::string& Failure() const = 0;
    // Printed when the run ends without a failure; empty for nothing.
    virtual std::string Summary() const { return {}; }
};

}  // namespace ember::app
