#pragma once

#include <filesystem>

namespace ember {

class World;

// Draws a world after each step: its sprites and particles through the render system's camera,
// then its screen layers. One per program; the window and headless backends implement it.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
    // Writes the last frame drawn as a PNG; false (with a log line) when there is none.
    virtual bool SaveScreenshot(const std::filesystem::path& path) = 0;
    // Presenting waits for the display, so the loop needs no pacing of its own.
    virtual bool HasVsync() const { return false; }
};

}  // namespace ember
